#!/usr/bin/python3
"""Drags with a virtual pointer on a wlroots compositor: a client of the compositor's virtual-pointer protocol
(zwlr_virtual_pointer_manager_v1) that presses the left button at one point of the output, moves in steps and
releases, as a mouse would. The compositor adds the pointer to its seat while this client is connected.

Debian has no ready client for the protocol, and the wire format is small: this speaks it directly.

Usage: wl_pointer_drag.py SOCKET OUTPUT_WIDTH OUTPUT_HEIGHT X Y DX DY
"""

import socket
import struct
import sys
import time

BTN_LEFT = 0x110


class Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2  # 1 is wl_display
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", obj, ((8 + len(payload)) << 16) | opcode) + payload)

    def events(self):
        """Reads what has arrived until a display sync answers; yields (object, opcode, payload)."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            while len(self.buffer) < 8:
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise SystemExit("wl_pointer_drag: the compositor closed the connection")
                self.buffer += chunk
            obj, word = struct.unpack("<II", self.buffer[:8])
            size, opcode = word >> 16, word & 0xFFFF
            while len(self.buffer) < size:
                self.buffer += self.sock.recv(65536)
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            if obj == 1 and opcode == 0:  # wl_display.error
                oid, code = struct.unpack("<II", payload[:8])
                raise SystemExit(f"wl_pointer_drag: protocol error {code} on object {oid}: {string(payload[8:])[0]}")
            if obj == callback:
                return
            yield obj, opcode, payload


def string(data):
    length = struct.unpack("<I", data[:4])[0]
    text = data[4:4 + length - 1].decode()
    return text, data[4 + (length + 3) // 4 * 4:]


def pack_string(text):
    raw = text.encode() + b"\0"
    return struct.pack("<I", len(raw)) + raw + b"\0" * ((4 - len(raw) % 4) % 4)


def main():
    path, width, height, x, y, dx, dy = sys.argv[1], *map(int, sys.argv[2:8])
    wl = Connection(path)
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    globals_ = {}
    for obj, opcode, payload in wl.events():
        if obj == registry and opcode == 0:  # wl_registry.global
            name = struct.unpack("<I", payload[:4])[0]
            interface, rest = string(payload[4:])
            globals_[interface] = (name, struct.unpack("<I", rest[:4])[0])
    if "zwlr_virtual_pointer_manager_v1" not in globals_:
        raise SystemExit("wl_pointer_drag: the compositor offers no virtual pointer")

    def bind(interface, version):
        new = wl.new_id()
        name = globals_[interface][0]
        wl.send(registry, 0, struct.pack("<I", name) + pack_string(interface) + struct.pack("<II", version, new))
        return new

    seat = bind("wl_seat", 1)
    manager = bind("zwlr_virtual_pointer_manager_v1", 1)
    pointer = wl.new_id()
    wl.send(manager, 0, struct.pack("<II", seat, pointer))  # create_virtual_pointer
    for _ in wl.events():
        pass
    # The client under the pointer learns of the new pointer first.
    time.sleep(0.5)

    def stamp():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move_to(px, py):
        wl.send(pointer, 1, struct.pack("<IIIII", stamp(), px, py, width, height))  # motion_absolute
        wl.send(pointer, 4)  # frame
        for _ in wl.events():
            pass
        time.sleep(0.05)

    def button(state):
        wl.send(pointer, 2, struct.pack("<III", stamp(), BTN_LEFT, state))
        wl.send(pointer, 4)
        for _ in wl.events():
            pass
        time.sleep(0.1)

    move_to(x, y)
    move_to(x, y)
    button(1)
    steps = 8
    for step in range(1, steps + 1):
        move_to(x + dx * step // steps, y + dy * step // steps)
    button(0)
    time.sleep(0.3)


if __name__ == "__main__":
    main()
