#!/usr/bin/env bash
# Memory running out while Vantrel.scr starts: the diagnostic build fails an allocation made after
# a named start-up moment (VANTREL_FAIL_ALLOCATION=<moment>+<count>) and reports it. The settings
# window's mode then says that there is not enough memory in a box and ends with exit code 0; a
# screensaver run just ends with exit code 0, its window gone. Never a crash: no unhandled
# exception, no abort, no debugger's box.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480

# no_crash_in_log: Wine's log of this case holds no sign of a crash or an abort.
no_crash_in_log() {
    ! grep -qiE "unhandled exception|terminate called|abnormal program|winedbg|page fault" \
        "$E2E_OUT/wine.log"
}

echo "-- the settings window"
VANTREL_FAIL_ALLOCATION=config_starting saver_start "$SAVER_DIAG" /c
if wait_window Vantrel 30; then
    text=$(dialog_text Vantrel | tr '\n' ' ')
    echo "message: $text"
    check "the box says memory ran out" grep -qF "not enough memory to start Vantrel" <<<"$text"
    xdotool key Return
else
    fail "a box appears"
fi
expect_exit 0 10
check "the allocation failed where asked" test "$(report_value allocation_failed)" = "config_starting+1"

echo "-- a screensaver run"
# scene_built's first allocations are the layout's over the monitors, the first of them inside
# Windows' monitor enumeration, which drops an exception thrown there.
for fault in run_starting run_starting+50 scene_built scene_built+2 scene_built+3 window_created \
    context_ready fonts_ready window_shown; do
    VANTREL_FAIL_ALLOCATION=$fault saver_start "$SAVER_DIAG" /s
    if wait_report_line end 30; then
        failed=$(report_value allocation_failed)
        check "$fault: the allocation failed there (${failed:-none}) and the run ended" \
            test "${failed%+1}" = "$fault"
    else
        fail "$fault: the run ends by itself"
    fi
    expect_exit 0 10
    check "$fault: its window is gone" test -z "$(window_id Vantrel)"
done
check "no crash in Wine's log" no_crash_in_log
