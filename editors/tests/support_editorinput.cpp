// The toolkit's scripted input, for the editor's dialogs.
#include <gtest/gtest.h>  // before Allegro's headers

#include "toolkit/tests/support_input.cpp"
