#!/usr/bin/env node
// Serves the browser build's folder on 127.0.0.1 (any static web server does as well; this one needs only
// node). Compresses with gzip for browsers that ask. Usage: node serve.js FOLDER [PORT]; PORT 0 picks a free one.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || process.env.PORT || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
};
const packed = new Map();  // file -> {mtime, gzip}

function send(req, res) {
  let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && !process.env.SKYRAIL_NO_GZIP;
    if (!gzip) {
      headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      fs.createReadStream(file).pipe(res);
      return;
    }
    let entry = packed.get(file);
    if (!entry || entry.mtime !== stat.mtimeMs) {
      entry = { mtime: stat.mtimeMs, gzip: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
      packed.set(file, entry);
    }
    headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = entry.gzip.length;
    headers['Vary'] = 'Accept-Encoding';
    res.writeHead(200, headers);
    res.end(entry.gzip);
  });
}

const server = http.createServer(send);
server.listen(port, '127.0.0.1', () => {
  const address = `http://127.0.0.1:${server.address().port}/`;
  console.log(`Skyrail is served at ${address} (Ctrl+C stops it)`);
});
module.exports = server;
