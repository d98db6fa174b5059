// The empty program around which the per-module link check links a module and
// its declared dependencies.
int main() { return 0; }
