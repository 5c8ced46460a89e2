// The transfer tests' loopback servers, for the scheduler's job tests.
#include "transfer/support/LoopbackServer.cpp"
