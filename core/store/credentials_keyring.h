// The keyring module (libkes_keyring.so): QtKeychain's jobs behind plain C functions. The
// credential store loads it at its first request to the keyring, so that a start that reads
// no secret does not load QtKeychain and its D-Bus client.
#pragma once

#include <stddef.h>

extern "C" {

// A text of known length (secrets may hold any byte).
struct KesKeyringText {
  const char* data;
  size_t size;
};

enum KesKeyringJob { kesKeyringRead = 0, kesKeyringWrite = 1, kesKeyringDelete = 2 };

// How a job ended.
enum KesKeyringStatus {
  kesKeyringDone = 0,
  kesKeyringEntryNotFound = 1,
  kesKeyringUnreachable = 2,  // no backend, no Secret Service, a broken connection
  kesKeyringRefused = 3,      // the keyring answered and refused
};

struct KesKeyringResult {
  int finished;  // 0: no answer within the time-out
  int status;    // KesKeyringStatus
  char* errorText;
  size_t errorSize;
  char* secret;  // what a read found
  size_t secretSize;
};

// 1 when a D-Bus session bus is connected.
typedef int (*KesKeyringSessionBusFn)(void);
// Runs one job under service and key (secret: what a write stores) and waits for it at most
// timeoutMs in a local event loop; fills result, which KesKeyringFree releases.
typedef void (*KesKeyringRunFn)(int job, KesKeyringText service, KesKeyringText key,
                                KesKeyringText secret, long long timeoutMs,
                                KesKeyringResult* result);
typedef void (*KesKeyringFreeFn)(KesKeyringResult* result);
}
