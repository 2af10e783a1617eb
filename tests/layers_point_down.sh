#!/bin/bash
# The includes of every source file point only down the layers (src/README.md):
#   core    (<subsystem>/core, numeric)  core only, and no Qt, ALSA or libjpeg header
#   system  (<subsystem>/system)         core and system; no Qt header
#   ui      (<subsystem>/ui)             core, system and ui (forms included)
#   app                                  anything; and only app includes app
#   cli     (kestrova-calc)              core and cli, and of system only the files library's
#                                        Save path, file reader and stitcher project's files
#                                        (kestrova_files); no Qt, ALSA or libjpeg header
# Usage: layers_point_down.sh SOURCE_DIR (the src folder)
set -euo pipefail
src=$1
cd "$src"

# The layer of a path under src/ (a file, or the target of a quoted include).
layer_of() {
    case $1 in
    app/*) echo app ;;
    cli/*) echo cli ;;
    numeric/*) echo core ;;
    */core/*) echo core ;;
    */system/*) echo system ;;
    */ui/*) echo ui ;;
    ui_*.h) echo ui ;; # a compiled window form
    *) echo unknown ;;
    esac
}

allowed() { # from to
    case $1:$2 in
    core:core | system:core | system:system | ui:core | ui:system | ui:ui | cli:core | cli:cli) return 0 ;;
    app:*) return 0 ;;
    *) return 1 ;;
    esac
}

# The headers of kestrova_files, the part of the system layer that kestrova-calc links.
files_header() {
    case $1 in
    platform/system/SaveFile.h | platform/system/FileStart.h | bracketing/system/StitcherFiles.h) return 0 ;;
    *) return 1 ;;
    esac
}

failures=0
checked=0
while IFS= read -r file; do
    from=$(layer_of "$file")
    if [[ $from == unknown ]]; then
        echo "$file: in no layer's folder" >&2
        failures=$((failures + 1))
        continue
    fi
    while IFS= read -r line; do
        number=${line%%:*}
        text=${line#*:}
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            to=$(layer_of "$target")
            checked=$((checked + 1))
            if [[ $from == cli ]] && files_header "$target"; then
                continue
            fi
            if [[ $to == unknown ]] || ! allowed "$from" "$to"; then
                echo "$file:$number: $from includes $to ($target)" >&2
                failures=$((failures + 1))
            fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            target=${BASH_REMATCH[1]}
            case $from:$target in
            core:Q* | cli:Q* | system:Q* | core:alsa/* | cli:alsa/* | core:jpeglib.h | cli:jpeglib.h)
                echo "$file:$number: $from includes the library header <$target>" >&2
                failures=$((failures + 1))
                ;;
            esac
        fi
    done < <(grep -n '#[[:space:]]*include' "$file" || true)
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if ((failures > 0)); then
    echo "$failures include(s) against the direction of the layers" >&2
    exit 1
fi
echo "$checked includes of the project's own headers, all pointing down the layers"
