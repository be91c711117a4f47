#!/bin/bash
# Two builds of search_bench side by side on the same queries: the queries are cut into chunks,
# and each chunk is searched by one build, then by the other (the order turns from chunk to
# chunk), so that a machine busier at one time than another weighs on both alike. Prints per
# build the median, p99 and total of the searches' processor time, and how many queries differ
# in status or result digest (0: the same answers).
#
#   bench/search_compare.sh A_BENCH A_NETWORK A_FOLDER B_BENCH B_NETWORK B_FOLDER \
#       [queries [chunks [transfers]]]
#
# Each build reads its networks from its folder (run search_bench once with that folder to fill
# it). A build older than the network names gives its network under its own name: a folder
# with a link "dense-city.jz" to the newer build's "real-city.jz" makes an older build's `city`
# search the real-shaped city. Defaults: 200 queries in 5 chunks, transfers `default`.
set -euo pipefail

if [ $# -lt 6 ]; then
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
a_bench=$1 a_net=$2 a_dir=$3 b_bench=$4 b_net=$5 b_dir=$6
queries=${7:-200} chunks=${8:-5} transfers=${9:-default}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

per=$(((queries + chunks - 1) / chunks))
for ((c = 0; c < chunks; c++)); do
    first=$((c * per))
    last=$((first + per - 1 < queries - 1 ? first + per - 1 : queries - 1))
    [ "$first" -gt "$last" ] && break
    only=$(seq -s, "$first" "$last")
    if ((c % 2 == 0)); then order="a b"; else order="b a"; fi
    for who in $order; do
        if [ "$who" = a ]; then bench=$a_bench net=$a_net dir=$a_dir; else bench=$b_bench net=$b_net dir=$b_dir; fi
        SEARCH_BENCH_ONLY=$only SEARCH_BENCH_DIGESTS=$work/$who-$c.txt \
            "$bench" "$queries" "$net" "$dir" "$transfers" >"$work/$who-$c.log" 2>&1 ||
            { echo "$bench failed on chunk $c:" >&2; tail -5 "$work/$who-$c.log" >&2; exit 1; }
    done
done

for who in a b; do
    cat "$work/$who"-*.txt >"$work/$who.all"
    awk '{print $4}' "$work/$who.all" | sort -n | awk -v who="$who" '
        { t[NR] = $1; sum += $1 }
        END {
            p99 = int(NR * 0.99); if (p99 < 1) p99 = 1
            printf "%s: %d queries, median %.3f ms, p99 %.1f ms, total %.2f s\n", who, NR,
                   (t[int((NR + 1) / 2)] + t[int(NR / 2) + 1]) / 2, t[p99], sum / 1000
        }'
done
differ=$(join <(cut -d' ' -f1-3 "$work/a.all" | sort -k1,1) <(cut -d' ' -f1-3 "$work/b.all" | sort -k1,1) |
    awk '$2 != $4 || $3 != $5' | wc -l)
echo "queries whose status or result differ: $differ"
