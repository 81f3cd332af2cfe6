// Serves the built page on 127.0.0.1 only. Usage: node serve.mjs SITE_DIR [PORT]
// A port of 0 takes a free one; the address is printed either way. Also used by the tests.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";

const kTypes = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json", ".json": "application/json",
    ".png": "image/png", ".webp": "image/webp", ".ogg": "audio/ogg", ".wav": "audio/wav",
    ".mp3": "audio/mpeg", ".txt": "text/plain; charset=utf-8",
};

export function serve(siteDir, port = 0) {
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
        // No way out of the site's folder.
        const file = normalize(join(root, path));
        let found = null;
        try {
            found = file.startsWith(root) && statSync(file).isFile() ? file : null;
        } catch {}
        if (request.method !== "GET" && request.method !== "HEAD") {
            response.writeHead(405).end();
        } else if (!found) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        } else {
            response.writeHead(200, {
                "Content-Type": kTypes[extname(found)] || "application/octet-stream",
                "Cache-Control": "no-cache",
            });
            if (request.method === "HEAD") response.end();
            else createReadStream(found).pipe(response);
        }
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => resolve(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [siteDir, port = "8080"] = process.argv.slice(2);
    serve(siteDir, Number(port)).then((server) => {
        console.log(`Ashen is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
    }, (error) => {
        const why = error.code === "EADDRINUSE" ? `port ${port} is in use; try make serve PORT=8081`
                                                : error.message;
        console.error(`Ashen cannot be served: ${why}`);
        process.exit(1);
    });
}
