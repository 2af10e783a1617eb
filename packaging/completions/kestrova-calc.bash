# bash completion for kestrova-calc. A new subcommand is one entry in _kestrova_calc_options
# (and, where its options take fixed values, entries in _kestrova_calc_values).

declare -gA _kestrova_calc_options=(
    [dof]="--focal-length= --f-number= --coc= --distance= --unit= --format= --separator= --language="
    [bracketing]="--raster= --shutter= --ev-step= --pictures= --format= --language="
    [dof-table]="--focal-length= --coc= --unit= --f-numbers= --distances= --format= --separator= --language="
    [solve]="--plan= --focal-length= --near= --far= --sensor= --coc= --from= --unit= --format= --separator= --language="
    [stack]="--plan= --focal-length= --f-number= --near= --far= --overlap= --sensor= --coc= --from= --unit= --format= --separator= --language="
    [panorama]="--plan= --raster= --shutter= --ev-step= --pictures= --positions= --interval= --move= --aperture= --iso= --format= --start= --language= --focal-length= --sensor= --orientation= --projection= --overlap= --yaw= --pitch= --zenith --nadir --round="
    [layout]="--focal-length= --sensor= --orientation= --projection= --overlap= --yaw= --pitch= --zenith --nadir --round= --format= --language="
    [shots]="--raster= --shutter= --ev-step= --pictures= --interval= --move= --aperture= --iso= --format= --language= --focal-length= --sensor= --orientation= --projection= --overlap= --yaw= --pitch= --zenith --nadir --round="
    [project]="--plan= --output= --replace --language="
)

# The values an option takes, one per line: "subcommand option" where they differ between
# subcommands, else "option".
declare -gA _kestrova_calc_values=(
    [--unit]=$'m\nft'
    [--format]=$'text\njson'
    [dof-table --format]=$'text\ncsv\nmarkdown'
    [shots --format]=$'text\ncsv\njson'
    [panorama --format]=$'text\ncsv\njson\nsvg'
    [layout --format]=$'text\njson\nsvg'
    [solve --format]=$'text\njson\nsvg'
    [stack --format]=$'text\njson\nsvg'
    [solve --unit]=$'m\nft\nft-in'
    [stack --unit]=$'m\nft\nft-in'
    [--from]=$'lens\nsensor'
    [solve --sensor]=$'full-frame\naps-h\naps-c-1.5\naps-c-1.6\nmft\n1-inch\n44x33\n6x4.5\n6x6'
    [stack --sensor]=$'full-frame\naps-h\naps-c-1.5\naps-c-1.6\nmft\n1-inch\n44x33\n6x4.5\n6x6'
    [--far]=$'infinity\nunendlich'
    [--separator]=$',\n.'
    [--language]=$'de\nen'
    [--raster]=$'1/3\n1/2'
    [--orientation]=$'landscape\nportrait'
    [--projection]=$'rectilinear\nequisolid\nequidistant'
    [--round]=$'none\neven'
    [--pictures]=$'3\n5\n7\n9\n11\n13\n15'
    [--f-number]=$'1.0\n1.1\n1.2\n1.4\n1.6\n1.8\n2\n2.2\n2.5\n2.8\n3.2\n3.5\n4\n4.5\n5\n5.6\n6.3\n7.1\n8\n9\n10\n11\n13\n14\n16\n18\n20\n22\n25\n28\n32\n36\n40\n45\n50\n57\n64\n72\n80\n90'
    [--coc]=$'35mm (Full Frame 29µm)\nAPS-H Canon (1.3 22µm)\nAPS-C Nikon (1.5 19µm)\nAPS-C Canon (1.6 18µm)\nD-Mittelformat (48x36cm 40µm)\nMittelformat (4.5x6cm 47µm)\nMittelformat (6x6cm 53µm)'
)

_kestrova_calc() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command=${COMP_WORDS[1]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "${!_kestrova_calc_options[*]} --help --version" -- "$cur")
        return
    fi
    [[ -n ${_kestrova_calc_options[$command]:-} ]] || return

    # '=' breaks words: "--unit=f" arrives as "--unit" "=" "f", "--unit=" as "--unit" "=".
    local option=
    if [[ $cur == = ]]; then
        option=$prev cur=
    elif [[ $prev == = ]] && ((COMP_CWORD >= 3)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    if [[ $option == --plan ]]; then
        # A saved plan: a file name.
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi
    if [[ -n $option ]]; then
        local values=${_kestrova_calc_values[$command $option]:-${_kestrova_calc_values[$option]:-}}
        [[ -n $values ]] || return
        local value
        while IFS= read -r value; do
            [[ $value == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$value")")
        done <<<"$values"
        return
    fi
    mapfile -t COMPREPLY < <(compgen -W "${_kestrova_calc_options[$command]}" -- "$cur")
    # An option and its '=' stay together, ready for the value.
    compopt -o nospace 2>/dev/null
}
complete -F _kestrova_calc kestrova-calc
