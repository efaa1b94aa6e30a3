# The plain OpenGL lane: Mesa held to what the generic OpenGL 1.1 of Windows offers (no
# extensions, version 1.1, a 16-bit depth buffer), to run the pixel tests and the end-to-end
# cases that look at pictures a second time. Sourced by tests/plain_gl/lane.sh and
# tests/e2e/lib.sh.
#
# Mesa's own settings do it: MESA_EXTENSION_OVERRIDE drops every extension named with a minus
# (non-power-of-two and rectangle textures among them) and MESA_GL_VERSION_OVERRIDE reports 1.1.
# The test programs and the diagnostic build ask for the 16-bit depth buffer themselves, told by
# VANTREL_GL_DEPTH_BITS. Mesa has no setting that lowers its largest texture; the tests that need
# a small one hand it to the title's upload.

# plain_gl_enter FACTS_COMMAND...: exports the lane's settings. The command prints the facts of a
# default context (a line "extensions a b c" among them) under whatever Mesa settings it is
# given. All its extensions are dropped but those Mesa says it cannot drop: features it always
# keeps, which it then leaves out of the extension list anyway.
plain_gl_enter() {
    local extensions kept override="" e
    extensions=$( (unset MESA_EXTENSION_OVERRIDE MESA_GL_VERSION_OVERRIDE; "$@") 2>/dev/null |
        sed -n 's/^extensions //p')
    if [ -z "$extensions" ]; then
        echo "plain_gl_enter: $* listed no extensions" >&2
        return 1
    fi
    extensions=$(tr ' ' '\n' <<<"$extensions" | grep '^GL_')  # not Wine's WGL_ ones
    for e in $extensions; do override+="-$e "; done
    # (Under Wine Mesa's warnings come out on the standard output.)
    kept=$( (export MESA_EXTENSION_OVERRIDE="$override"; "$@") 2>&1 |
        sed -n "s/.*extension '\([^']*\)' cannot be disabled.*/\1/p")
    override=""
    for e in $extensions; do grep -qxF -- "$e" <<<"$kept" || override+="-$e "; done
    export MESA_EXTENSION_OVERRIDE="${override% }"
    export MESA_GL_VERSION_OVERRIDE=1.1
    export VANTREL_GL_DEPTH_BITS=16
    export VANTREL_PLAIN_GL=1
}

# plain_gl_facts_hold: reads facts as the commands print them (or as the diagnostic build
# reports them, with a "gl_" in front and a count before the names) and succeeds when they show
# the lane in effect: version 1.1, none of the dropped extensions listed (nor any other for
# non-power-of-two or rectangle textures), a 16-bit depth buffer. What Mesa keeps regardless
# stays listed, as do Wine's own WGL_ extensions of the window system. Says what it found.
plain_gl_facts_hold() {
    awk -v dropped="$MESA_EXTENSION_OVERRIDE" '
        BEGIN { n = split(dropped, list, " "); for (i = 1; i <= n; ++i) gone[substr(list[i], 2)] = 1 }
        { sub(/^gl_/, "") }
        $1 == "version" { version = $2 }
        $1 == "extensions" {
            for (i = 2; i <= NF; ++i) {
                if ($i !~ /^GL_/) continue
                ++listed
                if ($i in gone || $i ~ /texture_non_power_of_two|texture_rectangle/) ++wrong
            }
        }
        $1 == "max_texture_size" { largest = $2 }
        $1 == "depth_bits" { depth = $2 }
        END {
            printf "OpenGL %s; %d extensions dropped, %d listed that should be gone, %d listed" \
                   " that Mesa keeps regardless; %s-bit depth; largest texture %s\n",
                   version, n, wrong, listed - wrong, depth, largest
            exit !(version == "1.1" && n > 0 && wrong == 0 && depth == 16)
        }'
}
