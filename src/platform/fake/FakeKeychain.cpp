// The fake keychain is defined in its header, so that the core's tests can use it without this library.
#include "platform/fake/FakeKeychain.h"
