// Temporary start-up: hands every argument to the program.
#include "platform/host/startup.h"

int main(int argc, char** argv) { return dos_main(argc, argv); }
