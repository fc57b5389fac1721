// What the menus ask of the colouring controller and of the game's switches.
#include "engine/core/Log.hpp"
#include "engine/core/Store.hpp"
#include "games/pixel/CreatePictureController.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PaintSounds.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

// A null picture returns before Save, so a call without a picture changes nothing.
void GameController::DeleteLevelProgress(PictureInformation* picture) {
  if (!picture) return;
  picture->ClearProgress();
  Save();
}

PictureInformation* GameController::AddUserPicture(const std::string& contents, const std::string& path) {
  auto rec = std::make_unique<PictureInformation>(contents, path);
  // The record loads before it joins the list, so a failed one is destroyed on return and records
  // never holds it.
  if (!rec->Load()) {
    Log::Error(rec->LoadError() + " (" + path + ")");
    return nullptr;
  }
  // The list owns the picture and callers get a plain pointer. The pointer outlasts growth of the
  // vector, which moves the unique_ptr and not the picture, but it dies with the entry. The same
  // path added twice makes two records.
  records.push_back(std::move(rec));
  return records.back().get();
}

std::vector<PictureInformation*> GameController::LoadUserPictures() {
  std::vector<PictureInformation*> out;
  for (const auto& [path, text] : CreatePictureController::GetUserCreatedPictureContents())
    if (PictureInformation* p = AddUserPicture(text, path)) out.push_back(p);
  return out;
}

void Utils::SetSfx(bool on) {
  sfx = on;
  Store::SetInt("SFX KEY", on ? 1 : 0);
}

void Utils::SetMusic(bool on) {
  music = on;
  Store::SetInt("MUSIC KEY", on ? 1 : 0);
  // This call passes no value, so the flag and the stored key are both set before it.
  PaintSounds::UpdateMUSIC();
}

void Utils::SetVibrate(bool on) {
  vibrate = on;
  Store::SetInt("VIBRATE KEY", on ? 1 : 0);
}

}  // namespace Quorvale::PixelArt
