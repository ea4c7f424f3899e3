// The script host's test folder and log helpers, shared with these tests.
#include "script/tests/support_scripttest.cpp"
