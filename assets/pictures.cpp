// The picture resources library: its content is the embedded pictures (see
// CMakeLists.txt); this file only gives the library a translation unit of its own.
namespace dunmarra_pictures {
int pictureLibrary() { return 0; }
}  // namespace dunmarra_pictures
