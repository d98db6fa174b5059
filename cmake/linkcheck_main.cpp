// The empty program around which the per-module link check links a module and
// its declared dependencies; it also carries the tests' precompiled headers.
int main() { return 0; }
