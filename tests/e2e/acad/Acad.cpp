// Stands in for AutoCAD's program file in the scenarios: only its version
// resource (AcadVersion.rc) is ever looked at.
int main() { return 0; }
