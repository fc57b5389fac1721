// Lines that open a file to read it without engine::ReadRegularFile, each marked as the check must list it or not.
Mix_Chunk* c = Mix_LoadWAV(file.c_str());                // listed
SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");      // listed
std::ofstream out(file, std::ios::trunc);                // not listed
int w = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);  // not listed
