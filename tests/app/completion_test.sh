#!/bin/bash
# The bash completion of ravlo and ravlo-tool: completion_test.sh COMPLETION_FOLDER
# Completes command lines in a folder of pictures, as bash does on Tab, and compares the candidates.
set -u
folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p 'my cards' pics
touch a.bmp b.PNG c.txt d.Bmp 'my cards/x.png' pics/y.bmp
source "$folder/ravlo-tool"
source "$folder/ravlo"
failed=0

# complete FUNCTION WORD... : the candidates for the last word, sorted, one a line.
complete_words()
{
    local function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

check()
{
    local expected=$1
    shift
    local got
    got=$(complete_words "$@" | paste -sd ' ')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: $* -> '$got', expected '$expected'" >&2
        failed=1
    fi
}

check '--help --version convert info list' _ravlo_tool ravlo-tool ''
check '--help --version' _ravlo_tool ravlo-tool --
check 'convert' _ravlo_tool ravlo-tool co
check '--full --help --null --type' _ravlo_tool ravlo-tool list --
check 'all bmp png' _ravlo_tool ravlo-tool list --type ''
check 'bmp' _ravlo_tool ravlo-tool list --type = b
check 'png' _ravlo_tool ravlo-tool convert --to p
check 'json text tsv' _ravlo_tool ravlo-tool info --format = ''
check '--colors --dry-run --help --palette-from --quality --quiet --shared --to' _ravlo_tool ravlo-tool convert a.bmp --
check '' _ravlo_tool ravlo-tool convert --colors ''
check 'best editor' _ravlo_tool ravlo-tool convert --quality ''
check 'my cards pics' _ravlo_tool ravlo-tool list ''
check 'a.bmp b.PNG my cards pics' _ravlo_tool ravlo-tool convert ''
check 'my cards/x.png' _ravlo_tool ravlo-tool info 'my cards/'
check 'a.bmp' _ravlo_tool ravlo-tool convert -- a
check 'a.bmp b.PNG my cards pics' _ravlo ravlo ''
check '--help --version' _ravlo ravlo --
exit $failed
