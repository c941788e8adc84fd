#!/usr/bin/env bash
# The composition of tilevista-render against the Pillow pipeline of ../shared/bench on the two
# workloads GRID and POLAROID, in the same run, beside the decode-and-write limit of limits.c.
#   bench/compose-vs-pillow.sh [BUILD_FOLDER]      (default: build)
# env: RUNS (timed runs per side and workload, default 5), PHOTOS (the corpus, /tmp/photos),
#      SHARED (the shared bench folder, default ../shared/bench beside the repository),
#      KEEP=1 keeps the temporary folder with the profiles and pictures.
# Each workload gets a private profile (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR,
# XDG_CACHE_HOME) with one offscreen monitor, one frame over it and a computer photos source over
# a folder of links to the first photos of the corpus. One untimed warm-up run of each side, then
# RUNS rounds of three runs: tilevista cold (its cache of scaled photos emptied first), tilevista
# warm (right after, every photo in that cache) and Pillow. Each run is the whole process,
# wrapped in /usr/bin/time for its peak RSS and CPU time. The photo files are in the page cache
# for all of them: cold means the program's own caches only.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
runs=${RUNS:-5}
photos=${PHOTOS:-/tmp/photos}
shared=${SHARED:-$(cd "$repo/.." && pwd)/shared/bench}
render=$build/bin/tilevista-render
settings=$build/bin/tilevista-settings

for program in "$render" "$settings"; do
    [ -x "$program" ] || {
        echo "missing $program: cmake --build $build --target tilevista-render tilevista-settings tilevista_resources" >&2
        exit 1
    }
done
[ -f "$build/bin/images/polaroid/settings.ini" ] || {
    echo "missing the polaroid templates beside the tools: cmake --build $build --target tilevista_resources" >&2
    exit 1
}
[ -f "$shared/pipelines/pil.py" ] || { echo "no Pillow pipeline in $shared (set SHARED)" >&2; exit 1; }
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "apt-get install python3-pil" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "apt-get install time" >&2; exit 1; }
command -v gcc > /dev/null || { echo "apt-get install gcc (for the limits of $shared/limits.c)" >&2; exit 1; }

# The corpus, made again when it is missing or changed (as the anchors do).
if ! [ -f "$photos/MANIFEST.md5" ] || [ "$(wc -l < "$photos/MANIFEST.md5")" -lt 40 ] ||
    ! (cd "$photos" && md5sum -c --quiet MANIFEST.md5 > /dev/null 2>&1); then
    echo "# making the photo corpus in $photos (about a minute)" >&2
    rm -rf "$photos"
    timeout 900 "$shared/make-photos.sh" "$photos" 40 > /dev/null
fi

work=$(mktemp -d /tmp/tv-compose-bench-XXXXXX)
if [ "${KEEP:-0}" = 1 ]; then
    echo "# keeping $work" >&2
else
    trap 'rm -rf "$work"' EXIT
fi

gcc -O2 -o "$work/limits" "$shared/limits.c" -ljpeg -lpng

# The first COUNT corpus files in name order, as the peers take them.
FirstPhotos() {
    printf '%s\n' "$photos"/photo_*.jpg "$photos"/photo_*.png | sort | head -n "$1"
}

# A profile for one workload: Profile NAME WIDTH HEIGHT COUNT MODE BACKGROUND(0xBBGGRR) [NAME VALUE]...
# The extra pairs go into the subframe's photo settings.
Profile() {
    local name=$1 width=$2 height=$3 count=$4 mode=$5 colour=$6
    shift 6
    local root=$work/$name
    mkdir -p "$root/config" "$root/data" "$root/run" "$root/photos"
    chmod 700 "$root/run"
    FirstPhotos "$count" | while read -r file; do ln -s "$file" "$root/photos/"; done
    printf '{"screens":[{"name":"M","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
        "$width" "$height" > "$root/screens.json"
    local source='{BE0C0000-0000-4000-8000-000000000001}'
    local frame='{BE0C0001-0000-4000-8000-000000000001}'
    local sub='{BE0C0002-0000-4000-8000-000000000001}'
    local -a set=(env XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache"
        XDG_RUNTIME_DIR="$root/run" "$settings" set)
    "${set[@]}" "DataSources\\$source" type --dword 2
    "${set[@]}" "DataSources\\$source" directoriesOrder --sz '{D}'
    "${set[@]}" "DataSources\\$source" orderByDate --dword 0
    "${set[@]}" "DataSources\\$source\\{D}" enabled --dword 1
    "${set[@]}" "DataSources\\$source\\{D}" directory --sz "$root/photos"
    "${set[@]}" "DataSources\\$source\\{D}" includeSubDirectories --dword 0
    local f="DesktopBackground\\Frames\\$frame"
    "${set[@]}" "$f" enabled --dword 1
    "${set[@]}" "$f" left --dword 0
    "${set[@]}" "$f" top --dword 0
    "${set[@]}" "$f" width --dword "$width"
    "${set[@]}" "$f" height --dword "$height"
    "${set[@]}" "$f" subFramesOrder --sz "$sub"
    "${set[@]}" "$f\\Background" type --dword 1
    "${set[@]}" "$f\\Background" backgroundColor --dword "$colour"
    "${set[@]}" "SubFrames\\$sub" enabled --dword 1
    "${set[@]}" "SubFrames\\$sub" type --dword 3
    "${set[@]}" "SubFrames\\$sub\\3" dataSourceGUID --sz "$source"
    "${set[@]}" "SubFrames\\$sub\\3\\GeneralPhotos" photoMode --dword "$mode"
    "${set[@]}" "SubFrames\\$sub\\3\\GeneralPhotos" numberOfPhotos --dword "$count"
    while [ $# -gt 0 ]; do
        "${set[@]}" "SubFrames\\$sub\\3\\GeneralPhotos" "$1" --dword "$2"
        shift 2
    done
}

# GRID: 40 photos on 3840x2160 in 8x5 squares of 432 (no gaps, forced square), bg #202020.
Profile grid 3840 2160 40 1 0x202020 border 0 forceSquare 1
# POLAROID: 12 photos on 1920x1080, turned within -14..+14 degrees, no jitter, bg #2b3a4a.
Profile polaroid 1920 1080 12 0 0x4A3A2B rotation 28 random 0

# One run of a command: prints "WALL_MS PEAK_KIB CPU_MS" (CPU: user + system, which the other
# work on a shared machine disturbs less than the wall time); its standard output goes to OUT.
Measure() {
    local out=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$@" > "$out" 2> "$work/err" || {
        echo "failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    end=$(date +%s%N)
    tail -n 1 "$work/rss" | awk -v wall=$(((end - start) / 1000000)) '{ printf "%d %d %d\n", wall, $1, ($2 + $3) * 1000 }'
}

Median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
Max() { sort -n | tail -n 1; }

# The decode-and-write limit of a workload in ms: each photo decoded in-process by libjpeg-turbo
# at the DCT scale 1/DENOM (PNGs whole), the sum shared by both cores, plus writing the BMP.
# Limit COUNT DENOM WIDTH HEIGHT
Limit() {
    local decode write
    # shellcheck disable=SC2046
    decode=$("$work/limits" decode "$2" 3 $(FirstPhotos "$1") | awk '/^TOTAL/ { print $(NF - 1) }')
    write=$("$work/limits" bmpwrite "$3" "$4" "$work/limit.bmp" 5 | awk '{ for (i = 1; i <= NF; ++i) if ($i == "ms") { print $(i - 1); exit } }')
    awk -v d="$decode" -v w="$write" 'BEGIN { printf "%d\n", d / 2 + w }'
}

Seconds() { awk -v v="$1" 'BEGIN { printf "%.3f", v / 1000 }'; }
Ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
Mib() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1024 }'; }

echo "# $(date -u +%FT%TZ)  $(nproc) cores  runs=$runs  corpus=$photos  build=$build"
echo "# load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in grid polaroid; do
    root=$work/$name
    tv=(env XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/run"
        XDG_CACHE_HOME="$root/cache" QT_QPA_PLATFORM="offscreen:configfile=$root/screens.json"
        "$render" --output "$root/tilevista.bmp")
    pil=(/usr/bin/python3 "$shared/pipelines/pil.py" "$name" "$photos" "$root/pillow.bmp" --procs 2)
    rm -rf "$root/cache"
    Measure "$work/out" "${tv[@]}" > /dev/null
    Measure /dev/null "${pil[@]}" > /dev/null
    : > "$root/cold" && : > "$root/warm" && : > "$root/pil" && : > "$root/phases"
    for _ in $(seq "$runs"); do
        rm -rf "$root/cache"
        Measure "$work/out" "${tv[@]}" >> "$root/cold"
        awk '$1 ~ /^(refresh|compose|snapshot|write)$/ { printf "%s ", $2 } END { print "" }' \
            "$work/out" >> "$root/phases"
        Measure "$work/out" "${tv[@]}" >> "$root/warm"
        Measure /dev/null "${pil[@]}" >> "$root/pil"
    done
    if [ "$name" = grid ]; then limit=$(Limit 40 4 3840 2160); else limit=$(Limit 12 8 1920 1080); fi
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    column() { cut -d' ' -f"$2" "$root/$1" | Median; }
    cold=$(column cold 1) warm=$(column warm 1) pilMs=$(column pil 1)
    coldCpu=$(column cold 3) warmCpu=$(column warm 3) pilCpu=$(column pil 3)
    coldKiB=$(cut -d' ' -f2 "$root/cold" | Max) warmKiB=$(cut -d' ' -f2 "$root/warm" | Max)
    pilKiB=$(cut -d' ' -f2 "$root/pil" | Max)
    phases=$(for c in 1 2 3 4; do cut -d' ' -f$c "$root/phases" | Median; done | xargs)
    echo "## $name  (load average $load)"
    printf '   %-18s %9s %9s %9s %10s\n' "" "wall s" "cpu s" "peak MiB" "pillow/it"
    printf '   %-18s %9s %9s %9s %9sx\n' "tilevista cold" "$(Seconds "$cold")" "$(Seconds "$coldCpu")" \
        "$(Mib "$coldKiB")" "$(Ratio "$pilMs" "$cold")"
    printf '   %-18s %9s %9s %9s %9sx\n' "tilevista warm" "$(Seconds "$warm")" "$(Seconds "$warmCpu")" \
        "$(Mib "$warmKiB")" "$(Ratio "$pilMs" "$warm")"
    printf '   %-18s %9s %9s %9s\n' "pillow" "$(Seconds "$pilMs")" "$(Seconds "$pilCpu")" "$(Mib "$pilKiB")"
    printf '   %-18s %9s\n' "decode+write limit" "$(Seconds "$limit")"
    echo "   cold / limit $(Ratio "$cold" "$limit"); warm / cold: wall $(Ratio "$warm" "$cold"), cpu $(Ratio "$warmCpu" "$coldCpu")"
    echo "   cold phases (median ms): refresh compose snapshot write = $phases"
done
echo "# load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# wall = median wall time of the whole process; cpu = median user + system time; peak = the"
echo "# largest RSS of the runs; pillow/it above 1: tilevista is faster. Compare only numbers of one run."
