/*
 * Runs a program to its end and collects its exit status and both output streams. The arguments
 * become one quoted command line and the environment one block; the child then gets the writing
 * ends of two pipes and NUL as its input. The parent closes its own copies of those ends before it
 * reads, because a pipe reports its end only once no writer is left. Both pipes are drained before
 * the process is waited for.
 */
#include "support/run_program.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <thread>

#include "support/win32/wide.h"

namespace kesh::test_support {

namespace {

// One argument as the C runtime splits a command line back into argv: quoted when it holds a
// blank or a quote (or is empty), a quote and the backslashes before it escaped.
void AppendQuoted(const std::wstring& argument, std::wstring& line) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only in front of a quote. The one in a\"b becomes three, two for
    // itself and one to escape the quote, while the one in "x y\z" stays single.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The test's own environment with the options' variables set over it, as CreateProcessW takes it.
std::wstring EnvironmentBlock(const ProgramOptions& options) {
  std::vector<std::wstring> variables;
  wchar_t* own = ::GetEnvironmentStringsW();
  // The block is a row of null-terminated strings, and an empty string ends it.
  for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1)
    variables.emplace_back(entry);
  ::FreeEnvironmentStringsW(own);
  for (const auto& [name, value] : options.env) {
    const std::wstring prefix = Wide(name) + L"=";
    std::erase_if(variables, [&](const std::wstring& variable) {
      // Windows ignores case in variable names, so setting Path replaces an inherited PATH. The
      // equals sign in the prefix keeps PATHEXT from matching.
      return ::CompareStringOrdinal(variable.c_str(), static_cast<int>(prefix.size()),
                                    prefix.c_str(), static_cast<int>(prefix.size()),
                                    TRUE) == CSTR_EQUAL;
    });
    variables.push_back(prefix + Wide(value));
  }
  std::wstring block;
  for (const std::wstring& variable : variables) block += variable + L'\0';
  block += L'\0';
  return block;
}

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

// Creates both ends inheritable and then withdraws that from the reading end, which the child has
// no use for.
Pipe InheritedPipe() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Pipe pipe;
  if (!::CreatePipe(&pipe.read, &pipe.write, &inherit, 0)) throw std::runtime_error("no pipe");
  ::SetHandleInformation(pipe.read, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

// Takes over the handle: reads until the pipe ends or fails, then closes it.
void ReadAll(HANDLE from, std::string& into) {
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0)
    into.append(buffer, got);
  ::CloseHandle(from);
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options) {
  if (options.on_terminal_output || options.uid >= 0)
    throw std::runtime_error("no terminal and no other user for programs under Windows");
  std::wstring line;
  AppendQuoted(Wide(program), line);
  for (const std::string& arg : args) {
    line += L' ';
    AppendQuoted(Wide(arg), line);
  }
  const Pipe out = InheritedPipe();
  const Pipe err = InheritedPipe();
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE null = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null;
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;
  std::wstring environment = EnvironmentBlock(options);
  const std::wstring folder = Wide(options.working_dir);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. Handle
  // inheritance must be on for the three standard handles to reach the child.
  const bool started = ::CreateProcessW(
      Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  ::CloseHandle(out.write);
  ::CloseHandle(err.write);
  ::CloseHandle(null);
  ProgramResult result;
  if (!started) {
    ::CloseHandle(out.read);
    ::CloseHandle(err.read);
    // A program that cannot be started gives the default result, not an exception.
    return result;
  }
  // Read one after the other, the pipes could deadlock: a child blocked on a full error pipe would
  // never end its output. The join below must come before the result is returned, since this
  // thread writes into it.
  std::thread error_reader(ReadAll, err.read, std::ref(result.err));
  ReadAll(out.read, result.out);
  error_reader.join();
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  result.status = static_cast<int>(status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return result;
}

}  // namespace kesh::test_support
