#!/usr/bin/env bash
# Stocks a data folder's store with power-ups, as a player who had bought them would own them:
#   tools/stock.sh DIR [COUNT]
# sets the stock of each of the five power-ups in DIR/store.db to COUNT (default 9), creating the store if
# there is none yet. The game must not be running on DIR. Then play with --data-dir DIR.
set -euo pipefail
dir=${1:?usage: tools/stock.sh DIR [COUNT]}
count=${2:-9}
case $count in
  '' | *[!0-9]*) echo "stock.sh: COUNT must be a whole number of 0 or more, not \"$count\"" >&2; exit 2 ;;
esac
command -v sqlite3 > /dev/null || { echo "stock.sh: needs the sqlite3 command" >&2; exit 2; }
[ -d "$dir" ] || { echo "stock.sh: no folder \"$dir\"" >&2; exit 2; }
sql="CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
for i in 1 2 3 4 5; do
  sql+="INSERT OR REPLACE INTO store(key, kind, value) VALUES('powerUpCount_0${i}_powerup', 'int', $count);"
done
sqlite3 "$dir/store.db" "BEGIN; $sql COMMIT;"
