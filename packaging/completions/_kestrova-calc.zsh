#compdef kestrova-calc
# zsh completion for kestrova-calc. A new subcommand is one line in `commands` and one case
# below with its options.

_kestrova_calc() {
    local -a commands formats
    commands=(
        'dof:depth of field of one case, or compute clicks from standard input'
        'bracketing:shutter speeds of one bracketing series, or input lines'
        'dof-table:a depth-of-field chart for one lens'
        'solve:f-number and focus for wanted near and far limits'
        'stack:a focus stack from the near to the far limit'
        'panorama:the whole panorama: series in bulb, times, frames, advice'
        'layout:the camera positions of a panoramic head from the lens'
        'shots:the shot list of a planned panorama'
        'project:a Hugin project and merge script from the photographs of a plan'
    )
    formats=('35mm (Full Frame 29µm)' 'APS-H Canon (1.3 22µm)' 'APS-C Nikon (1.5 19µm)'
             'APS-C Canon (1.6 18µm)' 'D-Mittelformat (48x36cm 40µm)'
             'Mittelformat (4.5x6cm 47µm)' 'Mittelformat (6x6cm 53µm)')
    if (( CURRENT == 2 )); then
        _describe -t commands 'kestrova-calc command' commands
        _arguments '--help[show the help]' '--version[show the version]'
        return
    fi
    local -a options
    case $words[2] in
        dof) options=(
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--f-number=[f-number of the list]:f-number:(1.0 1.1 1.2 1.4 1.6 1.8 2 2.2 2.5 2.8 3.2 3.5 4 4.5 5 5.6 6.3 7.1 8 9 10 11 13 14 16 18 20 22 25 28 32 36 40 45 50 57 64 72 80 90)'
            '--coc=[sensor format or circle of confusion in micrometres]:format:->coc'
            '--distance=[focus distance]:distance:'
            '--unit=[unit of the distances]:unit:(m ft)'
            '--format=[output format]:format:(text json)'
            '--separator=[decimal separator of the input lines mode]:separator:(, .)'
            '--language=[language of labels and messages]:language:(de en)') ;;
        bracketing) options=(
            '--raster=[EV raster]:raster:(1/3 1/2)'
            '--shutter=[shortest shutter speed of the scale]:shutter speed:'
            '--ev-step=[EV step between two pictures]:EV step:'
            '--pictures=[pictures per camera position]:pictures:(3 5 7 9 11 13 15)'
            '--format=[output format]:format:(text json)'
            '--language=[language of labels and warning]:language:(de en)') ;;
        dof-table) options=(
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--coc=[sensor format or circle of confusion in micrometres]:format:->coc'
            '--unit=[unit of the distances]:unit:(m ft)'
            '--f-numbers=[range of f-numbers, FROM-TO]:range:'
            '--distances=[focus distances, blank-separated]:distances:'
            '--format=[output format]:format:(text csv markdown)'
            '--separator=[decimal separator]:separator:(, .)'
            '--language=[language of the messages]:language:(de en)') ;;
        solve) options=(
            '--plan=[saved plan (JSON)]:plan file:_files'
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--near=[nearest distance that must be sharp]:distance:'
            '--far=[farthest distance that must be sharp]:distance:(infinity unendlich)'
            '--coc=[sensor format or circle of confusion in micrometres]:format:->coc'
            '--unit=[unit of the distances]:unit:(m ft ft-in)'
            '--sensor=[sensor format or WIDTHxHEIGHT in mm]:sensor:(full-frame aps-h aps-c-1.5 aps-c-1.6 mft 1-inch 44x33 6x4.5 6x6)'
            '--from=[where the distances are measured from]:from:(lens sensor)'
            '--format=[output format or the picture]:format:(text json svg)'
            '--separator=[decimal separator]:separator:(, .)'
            '--language=[language of the text and messages]:language:(de en)') ;;
        stack) options=(
            '--plan=[saved plan (JSON)]:plan file:_files'
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--near=[nearest distance that must be sharp]:distance:'
            '--far=[farthest distance that must be sharp]:distance:(infinity unendlich)'
            '--coc=[sensor format or circle of confusion in micrometres]:format:->coc'
            '--unit=[unit of the distances]:unit:(m ft ft-in)'
            '--sensor=[sensor format or WIDTHxHEIGHT in mm]:sensor:(full-frame aps-h aps-c-1.5 aps-c-1.6 mft 1-inch 44x33 6x4.5 6x6)'
            '--from=[where the distances are measured from]:from:(lens sensor)'
            '--overlap=[overlap of neighbouring shots in per cent, 0 to 50]:percent:'
            '--format=[output format or the picture]:format:(text json svg)'
            '--separator=[decimal separator]:separator:(, .)'
            '--language=[language of the text and messages]:language:(de en)'
            '--f-number=[f-number of the list]:f-number:(1.0 1.1 1.2 1.4 1.6 1.8 2 2.2 2.5 2.8 3.2 3.5 4 4.5 5 5.6 6.3 7.1 8 9 10 11 13 14 16 18 20 22 25 28 32 36 40 45 50 57 64 72 80 90)') ;;
        panorama) options=(
            '--raster=[EV raster]:raster:(1/3 1/2)'
            '--shutter=[shortest shutter speed of the scale]:shutter speed:'
            '--ev-step=[EV step between two pictures]:EV step:'
            '--pictures=[pictures per camera position]:pictures:(3 5 7 9 11 13 15)'
            '--positions=[camera positions]:positions:'
            '--interval=[seconds between two pictures]:seconds:'
            '--move=[seconds to move and settle per position]:seconds:'
            '--aperture=[f-number in use]:f-number:'
            '--iso=[ISO in use]:ISO:'
            '--plan=[saved plan (JSON)]:plan file:_files'
            '--format=[output format]:format:(text csv json svg)'
            '--start=[start of the session for the time line, HH:MM]:clock time:'
            '--language=[language of the text]:language:(de en)'
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--sensor=[sensor sides in millimetres, WxH]:sensor:'
            '--orientation=[long or short side along the row]:orientation:(landscape portrait)'
            '--projection=[projection of the lens]:projection:(rectilinear equisolid equidistant)'
            '--overlap=[per cent of a frame shared with a neighbour]:per cent:'
            '--yaw=[sweep along a row in degrees]:degrees:'
            '--pitch=[field to cover, LOW:HIGH in degrees]:pitch:'
            '--zenith[a shot straight up]'
            '--nadir[a shot straight down]'
            '--round=[rounding of the frames per row]:rounding:(none even)') ;;
        layout) options=(
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--sensor=[sensor sides in millimetres, WxH]:sensor:'
            '--orientation=[long or short side along the row]:orientation:(landscape portrait)'
            '--projection=[projection of the lens]:projection:(rectilinear equisolid equidistant)'
            '--overlap=[per cent of a frame shared with a neighbour]:per cent:'
            '--yaw=[sweep along a row in degrees]:degrees:'
            '--pitch=[field to cover, LOW:HIGH in degrees]:pitch:'
            '--zenith[a shot straight up]'
            '--nadir[a shot straight down]'
            '--round=[rounding of the frames per row]:rounding:(none even)'
            '--format=[output format]:format:(text json svg)'
            '--language=[language of the text]:language:(de en)') ;;
        shots) options=(
            '--raster=[EV raster]:raster:(1/3 1/2)'
            '--shutter=[shortest shutter speed of the scale]:shutter speed:'
            '--ev-step=[EV step between two pictures]:EV step:'
            '--pictures=[pictures per camera position]:pictures:(3 5 7 9 11 13 15)'
            '--interval=[seconds between two pictures]:seconds:'
            '--move=[seconds to move and settle per position]:seconds:'
            '--aperture=[f-number in use]:f-number:'
            '--iso=[ISO in use]:ISO:'
            '--format=[output format]:format:(text csv json)'
            '--language=[language of the text]:language:(de en)'
            '--focal-length=[focal length in millimetres]:millimetres:'
            '--sensor=[sensor sides in millimetres, WxH]:sensor:'
            '--orientation=[long or short side along the row]:orientation:(landscape portrait)'
            '--projection=[projection of the lens]:projection:(rectilinear equisolid equidistant)'
            '--overlap=[per cent of a frame shared with a neighbour]:per cent:'
            '--yaw=[sweep along a row in degrees]:degrees:'
            '--pitch=[field to cover, LOW:HIGH in degrees]:pitch:'
            '--zenith[a shot straight up]'
            '--nadir[a shot straight down]'
            '--round=[rounding of the frames per row]:rounding:(none even)') ;;
        project) options=(
            '--plan=[the saved plan]:plan:_files -g "*.json"'
            '--output=[the project to write]:project:_files -g "*.pto"'
            '--replace[replace the project and merge.sh]'
            '--language=[language of the messages]:language:(de en)'
            '*:image:_files') ;;
        *) return 1 ;;
    esac
    local state
    _arguments -s "${options[@]}"
    [[ $state == coc ]] && compadd -a formats
}

_kestrova_calc "$@"
