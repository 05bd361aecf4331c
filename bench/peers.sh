# Sourced by the benchmarks that run zub beside other terminal hex editors:
# install_peers installs those of them that are missing (Debian packages).
install_peers() {
    missing=""
    for p in hexedit tweak hexcurse vbindiff; do
        command -v "$p" >/dev/null || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update >/dev/null
    # shellcheck disable=SC2086
    $sudo apt-get install -y $missing >/dev/null
}
