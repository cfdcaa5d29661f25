# Sourced by the screenshot scripts.
# screenshot_run TOOL NAME OUT_DIR COMMAND...: runs COMMAND, which is to write OUT_DIR/NAME.png,
# with its output in OUT_DIR/NAME.log; stops the script with one line when the run fails or leaves
# no picture.
screenshot_run() {
    local tool=$1 name=$2 out=$3
    shift 3
    rm -f "$out/$name.png"
    if ! "$@" >"$out/$name.log" 2>&1; then
        echo "$tool: the run for $name failed; see $out/$name.log" >&2
        exit 1
    fi
    if [ ! -s "$out/$name.png" ]; then
        echo "$tool: no screenshot for $name" >&2
        exit 1
    fi
}
