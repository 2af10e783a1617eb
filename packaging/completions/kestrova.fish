# fish completion for kestrova, the window program.
complete -c kestrova -f
complete -c kestrova -l help -d 'Show the help and end'
complete -c kestrova -l version -d 'Show the version and end'
