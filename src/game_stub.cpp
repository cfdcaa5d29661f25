// Keeps the game library non-empty while its folders are being filled.
namespace velmora {
int gameLibraryAnchor() { return 0; }
}  // namespace velmora
