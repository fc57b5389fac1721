#pragma once
// The image picker's chooser of our own, for a window: the images of the Pictures folder as a
// scrolling grid of thumbnails with their names, on a canvas over the game. A tap on a thumbnail
// answers its path, Cancel or the back key answer "", and a folder that cannot be read answers
// "ERROR: ..." with the reason, without opening. Thumbnails are decoded on a worker thread, bounded in
// size; a file that does not decode stays listed, marked, and cannot be chosen.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bound.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Button;
class Image;
class SceneObject;
class Text;

class ImageChooser : public Behaviour {
 public:
  static constexpr int kSortingOrder = 2900;       // over every screen and the toast, under the advertisements
  static constexpr int kThumbnailSide = 192;       // pixels: the longest side a thumbnail is decoded to
  static constexpr std::size_t kMaxEntries = 240;  // the newest images of a folder that holds more

  // The images of a folder (PNG and JPEG by name, hidden files left out), newest first, then by name.
  struct Listing {
    std::vector<std::string> files;  // at most kMaxEntries
    std::size_t total = 0;           // every image, also those past kMaxEntries
    bool missing = false;            // no such folder: listed as empty
    std::string error;               // why the folder cannot be read
  };
  static Listing List(const std::string& folder);
  // Shows the chooser over the active scene; `answer` hears exactly once, on the main thread, unless the
  // component it is bound to is gone by then. A chooser already open answers "" and closes first.
  static void Open(const std::string& folder, Bound<void(const std::string&)> answer);
  static ImageChooser* Current() { return current_.get(); }
  static void CloseAll();
  // What a tile, shortened to fit: the start and the end (the extension) of a long name.
  static std::string ShortName(const std::string& name, std::size_t maxCodePoints);

  enum class TileState { Loading, Ready, Broken };
  struct Tile {
    std::string path;
    SceneObject* object = nullptr;
    Image* thumb = nullptr;
    Button* button = nullptr;
    TileState state = TileState::Loading;
    std::string why;  // for a broken one
  };
  const std::vector<Tile>& tiles() const { return tiles_; }
  int pendingThumbnails() const;
  void Choose(const std::string& path);
  void Cancel();

  ~ImageChooser() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Worker;
  void Build(const std::string& folder, const Listing& listing);
  void BuildHeader(const std::string& folder, const Listing& listing);
  void BuildEmpty(const std::string& folder);
  void BuildGrid(const Listing& listing);
  // Decodes the tiles' pictures on a worker thread, in the tiles' order.
  void StartThumbnails();
  void Answer(const std::string& message);
  void StopWorker();
  void TakeThumbnails();

  static inline Ref<ImageChooser> current_;
  Bound<void(const std::string&)> answer_;
  bool answered_ = false;
  std::vector<Tile> tiles_;
  std::shared_ptr<Worker> worker_;
};

}  // namespace engine
