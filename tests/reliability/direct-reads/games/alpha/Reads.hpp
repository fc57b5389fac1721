// Lines that open a file to read it without engine::ReadRegularFile, each marked as the check must list it or not.
FILE* f = std::fopen(path.c_str(), "rb");  // listed
std::fstream both(path);                   // listed
