// Lines that open a file to read it without engine::ReadRegularFile, each marked as the check must list it or not.
std::ifstream in(file, std::ios::binary);             // listed
SDL_Surface* s = IMG_Load(file.c_str());              // listed
TTF_Font* f = TTF_OpenFont(file.c_str(), 12);         // listed
int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // listed
