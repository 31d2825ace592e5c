# Sourced by the other scripts: installing, configuring and building.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${FONDARA_PRESET:-release}
build=$root/build/$preset
jobs=${FONDARA_JOBS:-$(nproc)}
# Started without an environment (env -i), bash has a search path of its own that it does not pass
# on, and cmake then cannot find its modules.
export PATH=${PATH%:.}

fail() {
    echo "$*" >&2
    exit 1
}

install_packages() {
    local package missing=() as_root=()
    for package in $(sed 's/#.*//' "$root/packages.txt"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] \
            || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}"
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || fail "Installing them needs root or sudo."
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build_targets [TARGET...]: all targets when none is named.
build_targets() {
    install_packages
    [ -f "$build/build.ninja" ] || cmake -S "$root" --preset "$preset"
    cmake --build "$build" --parallel "$jobs" ${1:+--target "$@"}
}
