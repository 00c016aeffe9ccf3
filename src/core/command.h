#pragma once
// The compute commands.  Their numbers are those a dial file stores as its last command
// and those the batch tool's --command takes.

namespace helvor {

enum class Command {
  Solve = 1,          // "C&alculer": the plane from the two shadow observations
  Simulate = 2,       // "&Simuler": the shadows of the simulated plane, then solve
  Trace = 3,          // "&Tracer": the dial of the simulated plane
  Complementary = 8,  // the complementary computations, as a report without drawing
};

// The number a command is stored as.
constexpr int commandNumber(Command c) {
  return static_cast<int>(c);
}

// The stored number of a command that draws a dial: solve, simulate or trace.
constexpr bool isDrawingCommand(int number) {
  return number == commandNumber(Command::Solve) || number == commandNumber(Command::Simulate) ||
         number == commandNumber(Command::Trace);
}

// The number is that of a command.
constexpr bool isCommand(int number) {
  return isDrawingCommand(number) || number == commandNumber(Command::Complementary);
}

}  // namespace helvor
