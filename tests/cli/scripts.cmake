# The driver scripts (tests/cli/<stem>.pug with <stem>.expected), for the desktop build's
# tests (label cli) and the WebAssembly build's pugcalc under Node (label web).
set(pug_cli_scripts advisor_endurance advisor_refresh analysis_menu bout_play_out_decision
    bout_play_out_ko bout_play_out_refused bout_play_out_tko main_bout_notices
    main_driver_commands main_input_marks main_range_and_bad_input main_readonly_error
    main_rounds_swap main_rules_stoppage main_script_error main_transparency recent_files
    scout_kp scout_round scout_round_edges storage_archive storage_background storage_bout_plan
    storage_bout_link storage_bout_plan_refused storage_fighter_file storage_save_names)
