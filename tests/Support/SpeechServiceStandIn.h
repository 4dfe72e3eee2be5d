// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace SpeechServiceStandIn {

// A speech service (as speech-dispatcher) for `python3 -c kScript SOCKET LOG`: it answers the
// commands of the protocol's clients (SSIP) on SOCKET, reads each text at once (a begin and an
// end notice) and writes each command ("CMD …"), text ("TEXT …"), end ("END n") and closed
// connection ("CLOSED n") to LOG.
inline const char* const kScript = R"PY(
import os, socket, sys, threading
path, log = sys.argv[1], open(sys.argv[2], 'a', buffering=1)
server = socket.socket(socket.AF_UNIX)
server.bind(path)
server.listen(4)
messages = [0]
def serve(conn, client):
    lines = conn.makefile('rb')
    send = lambda text: conn.sendall(text.encode())
    while True:
        line = lines.readline()
        if not line:
            log.write('CLOSED %d\n' % client)
            return
        command = line.decode(errors='replace').rstrip('\r\n')
        log.write('CMD ' + command + '\n')
        upper = command.upper()
        if upper == 'SPEAK':
            send('230 OK RECEIVING DATA\r\n')
            # The text ends at a line of a single dot (CR LF around it); a dot that begins a line
            # of the text comes doubled.
            data = b'\r\n'
            while not data.endswith(b'\r\n.\r\n'):
                more = lines.readline()
                if not more:
                    return
                data += more
            text = data[2:-5].replace(b'\r\n..', b'\r\n.').decode(errors='replace').split()
            log.write('TEXT ' + ' '.join(text) + '\n')
            messages[0] += 1
            number = messages[0]
            send('225-%d\r\n225 OK MESSAGE QUEUED\r\n' % number)
            send('701-%d\r\n701-%d\r\n701 BEGIN\r\n' % (number, client))
            send('702-%d\r\n702-%d\r\n702 END\r\n' % (number, client))
            log.write('END %d\n' % number)
        elif upper.startswith('GET'):
            send('251-0\r\n251 OK GET RETURNED\r\n')
        elif upper.startswith('HISTORY GET CLIENT_ID'):
            send('245-%d\r\n245 OK CLIENT ID SENT\r\n' % client)
        elif upper.startswith('QUIT'):
            send('231 HAPPY HACKING\r\n')
            return
        else:
            send('200 OK\r\n')
client = 0
while True:
    conn, _ = server.accept()
    client += 1
    threading.Thread(target=serve, args=(conn, client), daemon=True).start()
)PY";

}  // namespace SpeechServiceStandIn
