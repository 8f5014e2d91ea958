/*
 * Process entry point: hands the arguments to RunGame and returns its status.
 */
#include "app/run.h"

int main(int argc, char** argv) { return nomorika::RunGame(argc, argv); }
