// A plain static host for the browser test: files as they are, with their dates and no special headers. It
// can be handed another site folder (a new build published over the old) and stopped (the player offline).
import http from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

async function answer(root, request, response) {
  let file = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://host').pathname)));
  if (file !== root && !file.startsWith(root + sep)) return response.writeHead(403).end();
  try {
    if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
    const [body, info] = await Promise.all([readFile(file), stat(file)]);
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                              'Content-Length': body.length, 'Last-Modified': info.mtime.toUTCString() });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
}

/// Serves `root` on a free local port; `publish(other)` serves another folder from then on, `stop()` and
/// `start()` take the host away and back at the same address.
export async function serveSite(root) {
  const site = { root: normalize(root) };
  const server = http.createServer((request, response) => answer(site.root, request, response));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  site.url = `http://127.0.0.1:${port}/`;
  site.publish = (folder) => { site.root = normalize(folder); };
  site.stop = () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  site.start = () => new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return site;
}
