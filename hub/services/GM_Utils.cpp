#include "hub/services/GM_Utils.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Store.hpp"

namespace Quorvale {
namespace {
using engine::Store;

std::array<std::optional<SkinOwner>, 6>& Owners() {
  static std::array<std::optional<SkinOwner>, 6> owners;
  return owners;
}

const SkinOwner* OwnerOf(TypeItem type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= 6 || !Owners()[static_cast<std::size_t>(i)]) return nullptr;
  return &*Owners()[static_cast<std::size_t>(i)];
}
}  // namespace

void GM_Utils::MUSIC(bool value) {
  music = value;
  Store::SetInt(MUSIC_KEY, music ? 1 : 0);
}

void GM_Utils::SFX(bool value) {
  sfx = value;
  Store::SetInt(SFX_KEY, sfx ? 1 : 0);
}

void GM_Utils::VIBRATE(bool value) {
  vibrate = value;
  Store::SetInt(VIBRATE_KEY, vibrate ? 1 : 0);
}

void GM_Utils::COIN(int value) {
  // Never below zero, whatever asks: a damaged or hand-edited store must not show a debt.
  coin = std::max(value, 0);
  Store::SetInt(COIN_KEY, coin);
}

void GM_Utils::AddCoins(int amount) {
  long long sum = static_cast<long long>(coin) + amount;
  sum = std::clamp<long long>(sum, 0, std::numeric_limits<int>::max());
  COIN(static_cast<int>(sum));
}

void GM_Utils::Load() {
  if (!Store::HasKey(PLAYER)) {
    // The marker goes last: a first run cut short by a kill leaves no marker and is run again,
    // instead of a marker over a missing wallet that reads as 0 coins.
    Store::SetInt(VIBRATE_KEY, 1);
    Store::SetInt(SFX_KEY, 1);
    Store::SetInt(MUSIC_KEY, 1);
    Store::SetInt(COIN_KEY, 1000);
    Store::SetInt(RATE, 0);
    Store::SetInt(PLAYER, 1);
  }
  SHOWRATEME = Store::GetInt(RATE, 0) == 1;
  const int stored = Store::GetInt(COIN_KEY, 0);
  if (stored < 0) engine::Log::Warning("GM_Utils: the stored wallet was " + std::to_string(stored) + "; it is 0 now");
  COIN(stored);
  VIBRATE(Store::GetInt(VIBRATE_KEY, 0) == 1);
  SFX(Store::GetInt(SFX_KEY, 0) == 1);
  MUSIC(Store::GetInt(MUSIC_KEY, 0) == 1);
}

bool GM_Utils::IsUnlockItem(TypeItem type, const std::string& ID) {
  const SkinOwner* o = OwnerOf(type);
  return o && o->isUnlocked && o->isUnlocked(ID);
}

bool GM_Utils::IsChoosedItem(TypeItem type, const std::string& ID) {
  const SkinOwner* o = OwnerOf(type);
  return o && o->current && o->current() == ID;
}

void GM_Utils::SelectItem(TypeItem type, const std::string& IdSkin) {
  const SkinOwner* o = OwnerOf(type);
  if (!o || !o->select) return;
  if (type != TypeItem::MONKEY_SKIN) {
    o->select(IdSkin);
    return;
  }
  // Monkey skins are numbers: the hub trims and parses the id, and an id that is no number selects nothing.
  auto first = IdSkin.find_first_not_of(" \t\r\n");
  auto last = IdSkin.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return;
  std::string digits = IdSkin.substr(first, last - first + 1);
  std::size_t i = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
  if (i == digits.size()) return;
  for (std::size_t k = i; k < digits.size(); ++k)
    if (digits[k] < '0' || digits[k] > '9') return;
  try {
    o->select(std::to_string(std::stoi(digits)));
  } catch (...) {
    // Out of the integer range: not a skin.
  }
}

void GM_Utils::RegisterSkinOwner(TypeItem type, SkinOwner owner) {
  int i = static_cast<int>(type);
  if (i >= 0 && i < 6) Owners()[static_cast<std::size_t>(i)] = std::move(owner);
}

bool GM_Utils::HasSkinOwner(TypeItem type) { return OwnerOf(type) != nullptr; }

void GM_Utils::ClearSkinOwners() {
  for (auto& o : Owners()) o.reset();
}

void GM_Utils::LoadSkinStores() {
  // Ball-sort, pin-pull, monkey, glass-breaking, shooter: the order the hub reloads them in.
  for (TypeItem t :
       {TypeItem::BALL_SB, TypeItem::PIN_PB, TypeItem::MONKEY_SKIN, TypeItem::BALL_SD, TypeItem::GUN_AIMLOFT})
    if (const SkinOwner* o = OwnerOf(t); o && o->loadData) o->loadData();
}

void GM_Utils::ResetStatics() {
  music = sfx = vibrate = true;
  coin = 0;
  SHOWRATEME = false;
}

}  // namespace Quorvale
