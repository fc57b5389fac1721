/*
 * Joins the message and the app identifier with a line break for sharing.
 */
#include "games/dotpath/Sharing.hpp"

#include "engine/device/Device.hpp"

namespace Trazel {

void Sharing::OnShareTextButton() {
  engine::ShareSheet::ShareText("Dot Path", message + "\n" + engine::AppInfo::identifier());
}

}  // namespace Trazel
