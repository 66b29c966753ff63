# Sourced by the test scripts: nothing a test runs may write into the
# checkout. `checkout_snapshot` notes what git sees (changed and untracked
# files, the ignored build folders aside); `checkout_unchanged <what>` fails,
# naming the new entries, when that has changed since. Outside a git
# checkout (an unpacked source tree) both do nothing.
checkout_state() {
  git -C "$here" status --porcelain --untracked-files=all 2>/dev/null || true
}
checkout_snapshot() {
  checkout_before="$(checkout_state)"
}
checkout_unchanged() {
  local after
  after="$(checkout_state)"
  if [ "$after" != "$checkout_before" ]; then
    echo "$1 changed the checkout (tests write only into their temporary folders):"
    diff <(printf '%s\n' "$checkout_before") <(printf '%s\n' "$after") | sed -n 's/^> /  now: /p; s/^< /  before: /p'
    return 1
  fi
}
