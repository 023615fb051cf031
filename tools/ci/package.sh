#!/usr/bin/env bash
# CI stage: the Debian package. Makes it with CPack from the build that ./test made, checks it
# with lintian, desktop-file-validate and appstreamcli, unpacks it into a temporary root (no
# install into this machine) and starts the unpacked program under Xvfb as an unprivileged user
# with a fresh home folder: the groups appear in that user's data folder, a Save writes there,
# and nothing is written beside the executable.
set -euo pipefail
VELMOTH_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$VELMOTH_ROOT/tools/packages.sh"
velmoth_install_packages lintian desktop-file-utils appstream dpkg-dev
BUILD=${VELMOTH_BUILD_DIR:-$VELMOTH_ROOT/build}
velmoth_build "$BUILD" >/dev/null

step() { echo "== $*"; }

step "cpack -G DEB"
rm -f "$BUILD"/velmoth_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/velmoth_*.deb)
echo "$deb"

step "lintian"
lintian --fail-on error "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

step "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/velmoth.desktop"
step "appstreamcli validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

step "the unpacked program, as an unprivileged user with a fresh home"
[ ! -e "$root/usr/bin/velmoth-portable.txt" ] || { echo "the package makes a portable copy" >&2; exit 1; }
user=$(velmoth_test_user)
home=$work/home
install -d -o "$user" -m 700 "$home"
# The checking script and the helpers it uses, where the user can read them.
cp "$VELMOTH_ROOT/tools/ci/package-run.sh" "$VELMOTH_ROOT/tests/e2e/lib.sh" "$work/"
chmod 755 "$work"
chmod -R a+rX "$work/package-run.sh" "$work/lib.sh" "$root"
touch "$work/before"
run_as_user=()
[ "$(id -u)" -eq 0 ] && run_as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
"${run_as_user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$home" \
  xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$work/package-run.sh" "$root/usr/bin/velmoth"

written=$(find "$root" -newer "$work/before" | grep -v "^$root\$" || true)
[ -z "$written" ] || { echo "written beside the installed program: $written" >&2; exit 1; }
echo "PASS: package"
