// Leak checking in the test program that talks TLS. Qt's network thread ends
// its native thread only after the access manager has waited for it, so a
// test process that exits right after a check can exit while that thread is
// still winding down, before OpenSSL has freed the thread's own state. The
// leak checker would report that state; it is the library's, freed by the
// thread a moment later, so it is not reported. Unused without the leak
// checker.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcrypto.so\n";
}
