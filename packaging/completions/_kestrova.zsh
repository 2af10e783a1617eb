#compdef kestrova
# zsh completion for kestrova, the window program.
_arguments '--help[show the help and end]' '--version[show the version and end]'
