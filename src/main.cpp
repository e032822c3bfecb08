/*
 * Passes the command line to the application and returns its exit status.
 */
#include "app/CorvellaApplication.h"

int main(int argc, char** argv)
{
    return corvella::CorvellaApplication::main(argc, argv);
}
