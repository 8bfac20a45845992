// What the conformance test and the load test share: the official client from the modules that client.sh installed,
// and the stand-ins started in a folder of their own, found as the game finds them, through the remote configuration.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(join(process.env.GLIMMER_NODE_MODULES, "index.js"));
export const nakama = require("@heroiclabs/nakama-js");

// Starts the stand-ins with these settings; `stop` ends them and removes their folder.
export async function startStandIns(settings = {}) {
  const folder = mkdtempSync(join(tmpdir(), "gameserver-"));
  const settingsFile = join(folder, "settings.json");
  writeFileSync(settingsFile, JSON.stringify(settings));
  const home = { XDG_DATA_HOME: folder, XDG_STATE_HOME: folder, XDG_CACHE_HOME: folder };
  const services = spawn(process.env.GLIMMER_SERVICES, ["--settings", settingsFile], {
    env: { ...process.env, ...home },
    stdio: ["ignore", "pipe", "inherit"],
  });
  let printed = "";
  const published = await new Promise((resolve, reject) => {
    services.on("exit", (code) => reject(new Error(`the stand-ins ended with ${code}`)));
    services.stdout.on("data", (chunk) => {
      printed += chunk;
      try {
        resolve(JSON.parse(printed));
      } catch {}
    });
  });
  const config = await (await fetch(published["remoteConfig.url"])).json();
  const pair = JSON.parse(config.nakamaModuleDataPair);
  const clientFor = (half) => new nakama.Client(half.serverKey, half.host, String(half.port), half.scheme === "https", 7000, true);
  return {
    folder,
    published,
    pair,
    clientFor,
    stop() {
      services.kill();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
