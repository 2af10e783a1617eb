# fish completion for kestrova-calc. A new subcommand is one word in `commands` and a block of
# its options below.
set -l commands dof bracketing dof-table solve stack panorama layout
complete -c kestrova-calc -f
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a dof -d 'Depth of field of one case, or compute clicks from standard input'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a bracketing -d 'Shutter speeds of one bracketing series, or input lines'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a dof-table -d 'A depth-of-field chart for one lens'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a solve -d 'F-number and focus for wanted near and far limits'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a stack -d 'A focus stack from the near to the far limit'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a panorama -d 'The whole panorama: series in bulb, times, frames, advice'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -a layout -d 'The camera positions of a panoramic head from the lens'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -l help -d 'Show the help'
complete -c kestrova-calc -n "not __fish_seen_subcommand_from $commands" -l version -d 'Show the version'

# Expanded when this file is read: -a takes the names as quoted words.
set -l coc "'35mm (Full Frame 29µm)' 'APS-H Canon (1.3 22µm)' 'APS-C Nikon (1.5 19µm)' 'APS-C Canon (1.6 18µm)' 'D-Mittelformat (48x36cm 40µm)' 'Mittelformat (4.5x6cm 47µm)' 'Mittelformat (6x6cm 53µm)'"
set -l fnumbers 1.0 1.1 1.2 1.4 1.6 1.8 2 2.2 2.5 2.8 3.2 3.5 4 4.5 5 5.6 6.3 7.1 8 9 10 11 13 14 16 18 20 22 25 28 32 36 40 45 50 57 64 72 80 90

# dof
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l focal-length -x -d 'Focal length in millimetres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l f-number -x -a "$fnumbers" -d 'F-number of the list'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l coc -x -a "$coc" -d 'Sensor format or micrometres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l distance -x -d 'Focus distance'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l unit -x -a 'm ft' -d 'Unit of the distances'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l format -x -a 'text json' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l separator -x -a ', .' -d 'Decimal separator of the input lines mode'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof" -l language -x -a 'de en' -d 'Language of labels and messages'

# bracketing
complete -c kestrova-calc -n "__fish_seen_subcommand_from bracketing" -l raster -x -a '1/3 1/2' -d 'EV raster'
complete -c kestrova-calc -n "__fish_seen_subcommand_from bracketing" -l shutter -x -d 'Shortest shutter speed of the scale'
complete -c kestrova-calc -n "__fish_seen_subcommand_from bracketing" -l ev-step -x -d 'EV step between two pictures'
complete -c kestrova-calc -n "__fish_seen_subcommand_from bracketing" -l pictures -x -a '3 5 7 9 11 13 15' -d 'Pictures per camera position'
complete -c kestrova-calc -n "__fish_seen_subcommand_from bracketing" -l format -x -a 'text json' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from bracketing" -l language -x -a 'de en' -d 'Language of labels and warning'

# dof-table
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l focal-length -x -d 'Focal length in millimetres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l coc -x -a "$coc" -d 'Sensor format or micrometres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l unit -x -a 'm ft' -d 'Unit of the distances'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l f-numbers -x -d 'Range of f-numbers, FROM-TO'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l distances -x -d 'Focus distances, blank-separated'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l format -x -a 'text csv markdown' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l separator -x -a ', .' -d 'Decimal separator'
complete -c kestrova-calc -n "__fish_seen_subcommand_from dof-table" -l language -x -a 'de en' -d 'Language of the messages'

# solve
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l plan -r -F -d 'Saved plan (JSON)'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l focal-length -x -d 'Focal length in millimetres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l near -x -d 'Nearest distance that must be sharp'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l far -x -a 'infinity unendlich' -d 'Farthest distance that must be sharp'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l coc -x -a "$coc" -d 'Sensor format or micrometres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l unit -x -a 'm ft ft-in' -d 'Unit of the distances'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l format -x -a 'text json' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l separator -x -a ', .' -d 'Decimal separator'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l sensor -x -a 'full-frame aps-h aps-c-1.5 aps-c-1.6 mft 1-inch 44x33 6x4.5 6x6' -d 'Sensor format or WIDTHxHEIGHT in mm'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l from -x -a 'lens sensor' -d 'Where the distances are measured from'
complete -c kestrova-calc -n "__fish_seen_subcommand_from solve" -l language -x -a 'de en' -d 'Language of the text and messages'

# stack
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l plan -r -F -d 'Saved plan (JSON)'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l focal-length -x -d 'Focal length in millimetres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l near -x -d 'Nearest distance that must be sharp'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l far -x -a 'infinity unendlich' -d 'Farthest distance that must be sharp'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l coc -x -a "$coc" -d 'Sensor format or micrometres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l unit -x -a 'm ft ft-in' -d 'Unit of the distances'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l format -x -a 'text json' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l separator -x -a ', .' -d 'Decimal separator'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l sensor -x -a 'full-frame aps-h aps-c-1.5 aps-c-1.6 mft 1-inch 44x33 6x4.5 6x6' -d 'Sensor format or WIDTHxHEIGHT in mm'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l from -x -a 'lens sensor' -d 'Where the distances are measured from'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l overlap -x -d 'Overlap of neighbouring shots in per cent'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l language -x -a 'de en' -d 'Language of the text and messages'
complete -c kestrova-calc -n "__fish_seen_subcommand_from stack" -l f-number -x -a "$fnumbers" -d 'F-number of the list'

# panorama
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l raster -x -a '1/3 1/2' -d 'EV raster'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l shutter -x -d 'Shortest shutter speed of the scale'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l ev-step -x -d 'EV step between two pictures'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l pictures -x -a '3 5 7 9 11 13 15' -d 'Pictures per camera position'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l positions -x -d 'Camera positions'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l interval -x -d 'Seconds between two pictures'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l move -x -d 'Seconds to move and settle per position'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l aperture -x -d 'F-number in use'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l iso -x -d 'ISO in use'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l plan -r -F -d 'Saved plan (JSON)'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l format -x -a 'text json' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l language -x -a 'de en' -d 'Language of the text'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l focal-length -x -d 'Focal length in millimetres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l sensor -x -d 'Sensor sides in millimetres, WxH'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l orientation -x -a 'landscape portrait' -d 'Long or short side along the row'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l projection -x -a 'rectilinear equisolid equidistant' -d 'Projection of the lens'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l overlap -x -d 'Per cent of a frame shared with a neighbour'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l yaw -x -d 'Sweep along a row in degrees'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l pitch -x -d 'Field to cover, LOW:HIGH in degrees'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l zenith -d 'A shot straight up'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l nadir -d 'A shot straight down'
complete -c kestrova-calc -n "__fish_seen_subcommand_from panorama" -l round -x -a 'none even' -d 'Rounding of the frames per row'

# layout
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l focal-length -x -d 'Focal length in millimetres'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l sensor -x -d 'Sensor sides in millimetres, WxH'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l orientation -x -a 'landscape portrait' -d 'Long or short side along the row'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l projection -x -a 'rectilinear equisolid equidistant' -d 'Projection of the lens'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l overlap -x -d 'Per cent of a frame shared with a neighbour'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l yaw -x -d 'Sweep along a row in degrees'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l pitch -x -d 'Field to cover, LOW:HIGH in degrees'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l zenith -d 'A shot straight up'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l nadir -d 'A shot straight down'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l round -x -a 'none even' -d 'Rounding of the frames per row'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l format -x -a 'text json' -d 'Output format'
complete -c kestrova-calc -n "__fish_seen_subcommand_from layout" -l language -x -a 'de en' -d 'Language of the text'
