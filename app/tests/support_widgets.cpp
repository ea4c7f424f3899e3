// The toolkit's test screen and scripted input, for the panels and dialogs here.
#include <gtest/gtest.h>  // before Allegro's headers

#include "toolkit/tests/support_glscreen.cpp"
#include "toolkit/tests/support_input.cpp"
