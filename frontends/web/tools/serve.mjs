// Serves the built page. Usage: node serve.mjs SITE_DIR [PORT] [--host ADDRESS]
// It listens on 127.0.0.1 unless given another address (0.0.0.0: the local network, whose
// addresses it prints). A port of 0 takes a free one. Also used by the tests.
//
// A file is sent as the brotli or gzip copy the build made beside it when the browser takes
// that (Content-Encoding, Vary: Accept-Encoding). A name with a content hash in it never
// changes what it holds, so browsers keep it for a year; everything else is asked again
// each time and answered "not modified" while it is the same.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, sep } from "node:path";

const kTypes = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json", ".json": "application/json",
    ".png": "image/png", ".webp": "image/webp", ".ogg": "audio/ogg", ".wav": "audio/wav",
    ".mp3": "audio/mpeg", ".txt": "text/plain; charset=utf-8",
};
const kHashedName = /\.[0-9a-f]{12}\.[a-z]+$/;
const kYear = 365 * 24 * 3600;

function fileAt(path) {
    try {
        const stat = statSync(path);
        return stat.isFile() ? stat : null;
    } catch {
        return null;
    }
}

// The encodings the request takes, by name; "q=0" refuses one.
function accepted(header = "") {
    const taken = new Set();
    for (const part of header.split(",")) {
        const [name, ...params] = part.trim().toLowerCase().split(";");
        const refused = params.some((param) => /^\s*q=0(\.0*)?\s*$/.test(param));
        if (name && !refused) taken.add(name);
    }
    return taken;
}

// The file to send for a path that is inside the site: the packed copy the request takes
// best, or the file itself.
export function chooseFile(file, acceptEncoding) {
    const taken = accepted(acceptEncoding);
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (!taken.has(encoding)) continue;
        const stat = fileAt(file + suffix);
        if (stat) return { path: file + suffix, stat, encoding };
    }
    const stat = fileAt(file);
    return stat && { path: file, stat, encoding: null };
}

export function serve(siteDir, port = 0, host = "127.0.0.1") {
    const root = normalize(siteDir + sep);
    const server = createServer((request, response) => {
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch {
            response.writeHead(400).end();
            return;
        }
        if (path.endsWith("/")) path += "index.html";
        if (request.method !== "GET" && request.method !== "HEAD") {
            response.writeHead(405, { Allow: "GET, HEAD" }).end();
            return;
        }
        // No way out of the site's folder.
        const file = normalize(join(root, path));
        const found = file.startsWith(root) ? chooseFile(file, request.headers["accept-encoding"]) : null;
        if (!found) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
            return;
        }
        const headers = {
            "Content-Type": kTypes[extname(file)] || "application/octet-stream",
            "Cache-Control": kHashedName.test(file) ? `public, max-age=${kYear}, immutable` : "no-cache",
            ETag: `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}"`,
            "Last-Modified": found.stat.mtime.toUTCString(),
        };
        if (fileAt(file + ".br") || fileAt(file + ".gz")) headers.Vary = "Accept-Encoding";
        if (found.encoding) headers["Content-Encoding"] = found.encoding;
        if (request.headers["if-none-match"] === headers.ETag) {
            response.writeHead(304, headers).end();
            return;
        }
        headers["Content-Length"] = found.stat.size;
        response.writeHead(200, headers);
        if (request.method === "HEAD") response.end();
        else createReadStream(found.path).pipe(response);
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, () => resolve(server));
    });
}

// Where a phone on the same network can open the page.
function addressesOf(host, port) {
    if (host !== "0.0.0.0" && host !== "::") return [`http://${host.includes(":") ? `[${host}]` : host}:${port}/`];
    const found = [`http://127.0.0.1:${port}/`];
    for (const entries of Object.values(networkInterfaces())) {
        for (const entry of entries || []) {
            if (entry.internal) continue;
            if (entry.family === "IPv4") found.push(`http://${entry.address}:${port}/`);
            else if (host === "::" && !entry.address.startsWith("fe80")) found.push(`http://[${entry.address}]:${port}/`);
        }
    }
    return found;
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const args = process.argv.slice(2);
    const hostAt = args.indexOf("--host");
    const host = hostAt >= 0 ? args.splice(hostAt, 2)[1] : "127.0.0.1";
    const [siteDir, port = "8080"] = args;
    const usage = "Usage: node serve.mjs SITE_DIR [PORT] [--host ADDRESS]";
    if (args.includes("--help") || args.includes("-h")) {
        console.log(usage);
        process.exit(0);
    }
    // An option it does not know is not a folder to serve.
    if (!siteDir || !host || args.some((arg) => arg.startsWith("-")) || !/^\d+$/.test(port) || Number(port) > 65535) {
        console.error(usage);
        process.exit(2);
    }
    if (!statSync(siteDir, { throwIfNoEntry: false })?.isDirectory()) {
        console.error(`Ashen cannot be served: ${siteDir} is not a folder (make web builds the page)`);
        process.exit(1);
    }
    serve(siteDir, Number(port), host).then((server) => {
        const addresses = addressesOf(host, server.address().port);
        console.log(`Ashen is served at ${addresses.join("  ")} (Ctrl+C stops it)`);
        if (addresses.length > 1) {
            console.log("On a phone, open one of the addresses other than 127.0.0.1. Offline play and adding " +
                        "to the home screen need HTTPS or localhost: see docs/web.md.");
        }
    }, (error) => {
        const why = error.code === "EADDRINUSE" ? `port ${port} is in use; try make serve PORT=8081`
                  : error.code === "EADDRNOTAVAIL" ? `this machine has no address ${host}`
                  : error.message;
        console.error(`Ashen cannot be served: ${why}`);
        process.exit(1);
    });
}
