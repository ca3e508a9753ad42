# The three pages as a person sees them, and the ways out of the wizard.

scenario_pages() {
    qm_new_scenario pages || { qm_case setup; qm_fail "no prefix"; return; }
    qm_case "next_back_swap_pages_in_place_cancel_on_ready_ends"
    qm_check "welcome, ready, welcome, ready at one place; Cancel ends" \
        qm_drive page welcome samepos click 1 page ready samepos click 1002 page welcome samepos \
                 click 1 page ready samepos click 2 nowindows exitcode 1

    qm_case "cancel_on_welcome_ends"
    qm_check "Cancel on the welcome page ends the program, exit code 1" qm_drive page welcome click 2 exitcode 1

    qm_case "close_box_on_welcome_ends"
    qm_check "the close box of the welcome page ends the program" qm_drive page welcome close exitcode 1
    qm_end_prefix
}
