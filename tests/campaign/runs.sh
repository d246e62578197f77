# Shared by the campaign scripts: reads the report lines of a campaign and checks that each run follows from
# the one before as a player goes on: NEXT after a cleared level, RETRY after a failed one.
#   check_runs FILE FIRST COUNT   sets `after` to the level a player would go on with after the last run
check_runs() {
  local file="$1" first="$2" count="$3" lines previous="" outcome="" level
  lines=$(grep -c '^{' "$file")
  [ "$lines" -eq "$count" ] || { echo "expected $count report lines, got $lines"; return 1; }
  while IFS= read -r line; do
    level=$(printf '%s' "$line" | sed -n 's/^{"level":\([0-9]*\),.*/\1/p')
    [ -n "$level" ] || { echo "a report line without its level: $line"; return 1; }
    if [ -z "$previous" ]; then
      [ "$level" -eq "$first" ] || { echo "the first run played level $level, not $first"; return 1; }
    elif [ "$outcome" = complete ]; then
      [ "$level" -eq $((previous + 1)) ] || { echo "level $previous was cleared, then level $level was played"; return 1; }
    else
      [ "$level" -eq "$previous" ] || { echo "level $previous failed, then level $level was played"; return 1; }
    fi
    outcome=$(printf '%s' "$line" | sed -n 's/.*"outcome":"\([a-z]*\)".*/\1/p')
    case "$outcome" in complete | failed) ;; *) echo "level $level did not end: $outcome"; return 1 ;; esac
    previous="$level"
  done < <(grep '^{' "$file")
  after=$previous
  [ "$outcome" = complete ] && after=$((previous + 1))
  return 0
}
