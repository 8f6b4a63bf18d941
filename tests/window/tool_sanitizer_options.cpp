// The screenshot tools start hundreds of times in a test run. Under AddressSanitizer the
// leak check at each exit took as long as the rest of the run of one, and a tool's own
// leaks are of no interest: the program's are still checked.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
