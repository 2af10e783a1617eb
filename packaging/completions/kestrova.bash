# bash completion for kestrova, the window program: its two terminal options.
_kestrova() {
    mapfile -t COMPREPLY < <(compgen -W "--help --version" -- "${COMP_WORDS[COMP_CWORD]}")
}
complete -F _kestrova kestrova
