/*
 * Passes the command-line arguments, without the program name, to RunApp.
 */
#include <string>
#include <vector>

#include "game/core/GameWorld.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return bw::RunApp(args, game::SetUpGameWorld);
}
