// The toolkit's scripted input, for the panels and dialogs here (the test
// screen comes with every test, from tests/support/cpp).
#include <gtest/gtest.h>  // before Allegro's headers

#include "toolkit/tests/support_input.cpp"
