# Fetches Debian source packages without touching the machine's apt configuration: a private
# sources list (deb-src twins of the machine's own archives) and private package lists under
# one folder. Sourced after common.sh, not run. Needs dpkg-dev for `apt-get source`.
#   debian_sources_init DIR       the private apt folder (made and updated once)
#   debian_source DEV_PACKAGE DIR unpacks the source of DEV_PACKAGE's installed version under DIR
#                                 and prints the folder of its unpacked tree

APT_PRIVATE=()

debian_sources_init() {
  local dir="$1"
  APT_PRIVATE=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/parts"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache")
  [ -f "$dir/.updated" ] && return
  step "packages: a private source list in $dir"
  rm -rf "$dir" && mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    grep -Eq '^Types:(.*[[:space:]])?deb([[:space:]]|$)' "$file" || continue
    sed 's/^Types:.*$/Types: deb-src/' "$file" >"$dir/parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^deb /deb-src /p' "$file" >>"$dir/sources.list"
  done
  apt-get "${APT_PRIVATE[@]}" update -qq
  touch "$dir/.updated"
}

# The versions worth trying, best first: the installed one, then the other Debian revisions of
# the same upstream release (the archive may have moved on with a security update).
debian_source_versions() {
  local name version
  name=$(dpkg-query -W -f='${source:Package}' "$1")
  version=$(dpkg-query -W -f='${source:Version}' "$1")
  echo "$version"
  apt-cache "${APT_PRIVATE[@]}" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' |
    sort -u | while read -r candidate; do
      [ "${candidate%-*}" = "${version%-*}" ] && [ "$candidate" != "$version" ] && echo "$candidate"
    done | sort -rV
}

debian_source() {
  local package="$1" sources="$2" name installed
  name=$(dpkg-query -W -f='${source:Package}' "$package")
  installed=$(dpkg-query -W -f='${source:Version}' "$package")
  local dir="$sources/$name-$installed"
  if [ ! -f "$dir/.unpacked" ]; then
    local fetched="" version
    for version in $(debian_source_versions "$package"); do
      rm -rf "$dir" && mkdir -p "$dir"
      if (cd "$dir" && apt-get "${APT_PRIVATE[@]}" source -qq "$name=$version" >"$dir.log" 2>&1); then
        fetched="$version"
        break
      fi
    done
    [ -n "$fetched" ] || { echo "cannot fetch the source of $name ${installed%-*}" >&2; return 1; }
    echo "$fetched" >"$dir/.unpacked"
  fi
  echo "source $name $(cat "$dir/.unpacked") (installed: $installed)" >&2
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}
