#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>

// Message passing between the tasks of the process: each task connects a named slot; messages go to a slot's
// queue, to every slot, to subscribers, or out and back as a call with an answer. Time-outs: 0 no wait, -1 no end
// (in rounds of IPC_WAIT_ROUND_MS), else milliseconds.

namespace vq7 {

constexpr int IPC_SLOTS = 68;
constexpr int IPC_NAME_MAX = 14;
constexpr int IPC_MSG_MIN = 12;
constexpr int IPC_MSG_MAX = 256;
constexpr int IPC_SUB_CODE_MAX = 30;
constexpr int IPC_WAIT_ROUND_MS = 3000;
constexpr int IPC_CONNECT_WAIT_MS = 500;
constexpr long IPC_LOG_MAX_BYTES = 500000;

// Message types.
constexpr int16_t IPC_MSG_SEND = 1;
constexpr int16_t IPC_MSG_SENDWAIT = 2;
constexpr int16_t IPC_MSG_BROADCAST = 3;
constexpr int16_t IPC_MSG_DISTRIBUTE = 4;
constexpr int16_t IPC_MSG_SUBCANCEL = 32766;
constexpr int16_t IPC_MSG_SUBSCRIBE = 32767;

// Statuses.
constexpr int IPC_ERR_SYSTEM = -2;
constexpr int IPC_ERR_NAME = -3;
constexpr int IPC_ERR_SIZE = -4;
constexpr int IPC_ERR_EXISTS = -5;
constexpr int IPC_ERR_SLOT = -6;
constexpr int IPC_ERR_SUBCODE = -7;
constexpr int IPC_ERR_MSGTYPE = -8;
constexpr int IPC_ERR_TIMEOUT = -9;
constexpr int IPC_ERR_FULL = -10;

// The header at the start of every message; the operations fill it in.
struct IPC_HEADER {
    int16_t type;
    int16_t destination;
    int16_t source;
    int16_t command;
    int16_t user;
    int16_t size;
};

VQ7_EXPORT const char* ipc_version();
VQ7_EXPORT int ipc_init();
VQ7_EXPORT int ipc_cleanup();
VQ7_EXPORT int ipc_show();
// The log "ipc.log" is kept in the check task's work folder.
VQ7_EXPORT int ipc_logstart();
VQ7_EXPORT int ipc_logstop();
VQ7_EXPORT int ipc_consol(int value);
VQ7_EXPORT int ipc_connect(const char* name, int slot, int maxmsg, int maxsize);
VQ7_EXPORT int ipc_disconnect(int slot);
VQ7_EXPORT int ipc_slotid(const char* name);
VQ7_EXPORT const char* ipc_slotname(int slot);
VQ7_EXPORT int ipc_slotlist(int mode, int* cursor);
VQ7_EXPORT int ipc_send(int source, int destination, int command, int user, void* message, int size, int timeout);
VQ7_EXPORT int ipc_broadcast(int source, int command, int user, void* message, int size, int timeout);
VQ7_EXPORT int ipc_receive(int slot, void* buffer, int bufferSize, int timeout, int* source, int* command, int* type,
                           int* user);
VQ7_EXPORT int ipc_sendwait(int source, int destination, int command, void* message, int size, void* answer,
                            int answerSize, int timeout);
VQ7_EXPORT int ipc_answer(int slot, void* message, int size);
VQ7_EXPORT int ipc_subscribe(int subscriber, int publisher, int code, int user, int timeout);
VQ7_EXPORT int ipc_subcancel(int subscriber, int publisher, int code, int timeout);
VQ7_EXPORT int ipc_distribute(int publisher, int code, void* message, int size, int timeout);

} // namespace vq7
