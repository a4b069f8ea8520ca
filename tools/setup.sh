# Shared by ./play and ./check, which source it from the project's root.

install_packages() {
    local wanted missing=() as_root=()
    wanted=$(sed 's/#.*//' packages.txt)
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        printf 'This is not a Debian system. The build needs the equivalents of:\n%s\n' "$wanted" >&2
        return
    fi
    for package in $wanted; do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    # Without this, nothing built on a precompiled header is cached.
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
    # Paths relative to the project, so that another clone of it finds what this one compiled.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
    [[ -f $folder/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "$folder" --parallel "$(nproc)" --target "${@:-all}"
}
