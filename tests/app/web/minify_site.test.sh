#!/usr/bin/env bash
# The site's scripts and page shrunk for the download (web/tools/minify_site.mjs): comments and
# indentation go, every script still does what it did, and a script the compiler refuses leaves
# every file as it was, with the file named.
set -euo pipefail
src=${TESSEL_SOURCE_DIR:?}
closure="$src/web/node_modules/.bin/google-closure-compiler"
command -v node > /dev/null || { echo "SKIPPED: no node (scripts/deps.sh installs it)"; exit 77; }
[ -x "$closure" ] || { echo "SKIPPED: no $closure (scripts/deps.sh runs npm ci in web/)"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAILED: $1"; exit 1; }

cat > "$out/page.html" <<'HTML'
<!doctype html>
<html>
  <!-- the stage -->
  <style>
    /* dark */
    body { background: #123; }
  </style>
  <script>
    // the sum, kept in a global the page reads
    function total(values) {
      var running = 0;
      for (var i = 0; i < values.length; i++) running += values[i];
      return running;
    }
    window.answer = total([19, 23]);
  </script>
  <script defer src="game.js"></script>
</html>
HTML
cat > "$out/worker.js" <<'JS'
// the worker's build, read by the page
const BUILD = 'b1';
async function twice(value) { const doubled = value * 2; return doubled; }
self.result = twice(21);
JS
cp "$out/page.html" "$out/page.orig"
node "$src/web/tools/minify_site.mjs" "$closure" "$out/page.html" "$out/worker.js"
page=$(cat "$out/page.html")
for gone in '<!--' '/*' '// the sum' '    '; do
  [[ $page != *"$gone"* ]] || fail "the page still holds \"$gone\""
done
[[ $page == *'<script defer src="game.js"></script>'* ]] || fail "the page lost its script reference"
[[ $page == *'background: #123'* ]] || fail "the page lost its style"
answer=$(node -e 'const window = {};
  eval(/<script>([\s\S]*?)<\/script>/.exec(require("fs").readFileSync(process.argv[1], "utf8"))[1]);
  console.log(window.answer)' "$out/page.html")
[ "$answer" = 42 ] || fail "the page's script gives $answer, not 19 + 23 = 42"
result=$(node -e 'const self = {}; eval(require("fs").readFileSync(process.argv[1], "utf8") + ";self.build = BUILD");
  self.result.then((v) => console.log(self.build + " " + v))' "$out/worker.js")
[ "$result" = "b1 42" ] || fail "the worker gives \"$result\", not its build and 21 * 2"
grep -q '^// the worker' "$out/worker.js" && fail "the worker kept its comment"

# A script the compiler refuses: nothing is replaced, and the file is named.
cp "$out/page.orig" "$out/page.html"
printf 'function broken( {\n' > "$out/broken.js"
if said=$(node "$src/web/tools/minify_site.mjs" "$closure" "$out/page.html" "$out/broken.js" 2>&1); then
  fail "a broken script was taken"
fi
[[ $said == *"broken.js"* ]] || fail "the refusal does not name the file: $said"
cmp -s "$out/page.html" "$out/page.orig" || fail "the page was replaced although the run failed"
echo "ok: comments and indentation gone, the scripts still give 42, a broken script changes nothing"
