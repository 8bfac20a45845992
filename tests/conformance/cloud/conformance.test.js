// Drives the cloud backend stand-in with the vendor's own Node client, over TLS with the certificate that the
// stand-ins make at start-up and trusted as the game trusts it: through the file that "tls.trustFile" names.
// GLIMMER_SERVICES is the glimmerdrop-services program.

"use strict";

const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const https = require("node:https");
const os = require("node:os");
const path = require("node:path");
const { after, before, test } = require("node:test");

const { PlayFab, PlayFabClient, PlayFabData } = require("playfab-sdk");

let services, settings, trust;

before(async () => {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), "glimmerdrop-conformance-"));
    const environment = { ...process.env, XDG_DATA_HOME: home, XDG_CACHE_HOME: home, XDG_STATE_HOME: home };
    services = spawn(process.env.GLIMMER_SERVICES, [], { env: environment, stdio: ["ignore", "pipe", "inherit"] });
    settings = await new Promise((resolve, reject) => {
        let printed = "";
        services.stdout.on("data", (chunk) => {
            printed += chunk;
            try {
                resolve(JSON.parse(printed));
            } catch {
                // not whole yet
            }
        });
        services.on("exit", (code) => reject(new Error(`the stand-ins ended with ${code}`)));
    });
    trust = fs.readFileSync(settings["tls.trustFile"]);
    // The client passes no agent of its own, so the global one carries the trust; verification stays on.
    https.globalAgent.options.ca = trust;
    PlayFab.settings.titleId = settings["cloud.titleId"];
    PlayFab.settings.productionUrl = settings["cloud.url"];
});

after(() => services?.kill());

/// One call of the client, as a promise of its whole answer; a failed call rejects with the error envelope.
function call(api, name, request) {
    return new Promise((resolve, reject) => {
        api[name](request, (error, result) => (error ? reject(error) : resolve(result)));
    });
}

async function failure(api, name, request) {
    try {
        await call(api, name, request);
    } catch (error) {
        return error;
    }
    assert.fail(`${name} succeeded`);
}

/// A plain request, for the login page and the upload and download addresses.
function fetch(address, { method = "GET", body, headers = {} } = {}) {
    return new Promise((resolve, reject) => {
        const request = https.request(address, { method, headers, ca: trust }, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => resolve({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
        });
        request.on("error", reject);
        request.end(body);
    });
}

async function facebookToken() {
    const page =
        `${settings["facebook.loginUrl"]}/v13.0/dialog/oauth?client_id=glimmerdrop&state=1&scope=public_profile` +
        `&redirect_uri=${encodeURIComponent("fbglimmerdrop://authorize/")}`;
    // The page gives a login only to whoever holds the secret that the stand-ins printed for the game.
    const answer = await fetch(page, {
        method: "POST",
        body: "decision=allow",
        headers: { "X-Login-Secret": settings["facebook.loginSecret"] },
    });
    const location = JSON.parse(answer.body).location;
    return new URLSearchParams(location.split("#")[1]).get("access_token");
}

function appleToken(subject) {
    const part = (object) => Buffer.from(JSON.stringify(object)).toString("base64url");
    const claims = { iss: "https://appleid.apple.com", sub: subject, exp: Math.floor(Date.now() / 1000) + 600 };
    return `${part({ alg: "RS256" })}.${part(claims)}.c2lnbmF0dXJl`;
}

test("every call the game makes, through the vendor's client", async () => {
    const login = await call(PlayFabClient, "LoginWithFacebook", {
        AccessToken: await facebookToken(),
        CreateAccount: true,
    });
    assert.equal(login.code, 200);
    assert.equal(login.data.NewlyCreated, true);
    assert.match(login.data.PlayFabId, /^[0-9A-F]{16}$/);
    const entity = login.data.EntityToken.Entity;
    assert.equal(entity.Type, "title_player_account");

    const updated = await call(PlayFabClient, "UpdateUserData", { Data: { lastOpenedLevel: "12" } });
    assert.equal(typeof updated.data.DataVersion, "number");
    const data = await call(PlayFabClient, "GetUserData", { Keys: ["lastOpenedLevel"] });
    assert.equal(data.data.Data.lastOpenedLevel.Value, "12");
    assert.equal(data.data.Data.lastOpenedLevel.Permission, "Private");

    const statistics = await call(PlayFabClient, "UpdatePlayerStatistics", {
        Statistics: [{ StatisticName: "Level", Value: 13 }],
    });
    assert.deepEqual(statistics.data, {});
    const level = await call(PlayFabClient, "GetPlayerStatistics", { StatisticNames: ["Level"] });
    assert.equal(level.data.Statistics[0].Value, 13);

    const friends = await call(PlayFabClient, "GetFriendsList", { ExternalPlatformFriends: "Facebook" });
    assert.equal(friends.data.Friends.length, 5);
    for (const friend of friends.data.Friends) assert.match(friend.FacebookInfo.FacebookId, /^\d+$/);
    const board = await call(PlayFabClient, "GetFriendLeaderboard", {
        StatisticName: "Level",
        StartPosition: 0,
        MaxResultsCount: 100,
        ExternalPlatformFriends: "Facebook",
    });
    assert.equal(board.data.Leaderboard.length, 6);
    assert.ok(board.data.Leaderboard.some((row) => row.PlayFabId === login.data.PlayFabId && row.StatValue === 13));

    // A pending upload is refused with 1350 until it is aborted.
    const files = { Entity: { Id: entity.Id, Type: entity.Type }, FileNames: ["PlayerData"] };
    const first = await call(PlayFabData, "InitiateFileUploads", files);
    assert.equal(first.data.UploadDetails[0].FileName, "PlayerData");
    const pending = await failure(PlayFabData, "InitiateFileUploads", files);
    assert.equal(pending.errorCode, 1350);
    assert.equal(pending.error, "EntityFileOperationPending");
    await call(PlayFabData, "AbortFileUploads", files);
    const upload = await call(PlayFabData, "InitiateFileUploads", files);
    const text = JSON.stringify({ lastOpenedLevel: 12, levelStars: { keyData: [1], valueData: [3] } }, null, 4);
    const put = await fetch(upload.data.UploadDetails[0].UploadUrl, { method: "PUT", body: text });
    assert.equal(put.status, 201);
    const finalized = await call(PlayFabData, "FinalizeFileUploads", {
        ...files,
        ProfileVersion: upload.data.ProfileVersion,
    });
    assert.equal(finalized.data.ProfileVersion, upload.data.ProfileVersion + 1);
    const listed = await call(PlayFabData, "GetFiles", { Entity: files.Entity });
    const file = listed.data.Metadata.PlayerData;
    assert.equal(file.Size, Buffer.byteLength(text));
    assert.ok(!Number.isNaN(Date.parse(file.LastModified)));
    assert.equal((await fetch(file.DownloadUrl)).body, text);

    // A name with slashes in it comes back from its address, as any other.
    const nested = { Entity: files.Entity, FileNames: ["saves/2026/PlayerData"] };
    const nestedUpload = await call(PlayFabData, "InitiateFileUploads", nested);
    await fetch(nestedUpload.data.UploadDetails[0].UploadUrl, { method: "PUT", body: "nested" });
    await call(PlayFabData, "FinalizeFileUploads", { ...nested, ProfileVersion: nestedUpload.data.ProfileVersion });
    const nestedFile = (await call(PlayFabData, "GetFiles", { Entity: files.Entity })).data.Metadata["saves/2026/PlayerData"];
    assert.deepEqual(await fetch(nestedFile.DownloadUrl), { status: 200, body: "nested" });

    const script = await call(PlayFabClient, "ExecuteCloudScript", {
        FunctionName: "deletePlayer",
        GeneratePlayStreamEvent: true,
    });
    assert.equal(typeof script.data.FunctionResult.messageValue, "string");
    const gone = await failure(PlayFabClient, "GetUserData", {});
    assert.equal(gone.errorCode, 1100);

    const again = await call(PlayFabClient, "LoginWithFacebook", {
        AccessToken: await facebookToken(),
        CreateAccount: true,
    });
    assert.equal(again.data.NewlyCreated, true);
});

test("an Apple login, which nothing here can check, is refused for every token", async () => {
    for (const request of [
        { IdentityToken: appleToken("001.a"), CreateAccount: true },
        { IdentityToken: appleToken("001.a") },
        { IdentityToken: "not.a.token", CreateAccount: true },
    ]) {
        const refused = await failure(PlayFabClient, "LoginWithApple", request);
        assert.deepEqual([refused.code, refused.error, refused.errorCode], [400, "AppleNotEnabledForTitle", 1501]);
    }
    const missing = await failure(PlayFabClient, "LoginWithApple", { CreateAccount: true });
    assert.equal(missing.errorCode, 1000);
});

test("bad requests come back in the error shape that the client reads", async () => {
    const forged = await failure(PlayFabClient, "LoginWithFacebook", { AccessToken: "forged", CreateAccount: true });
    assert.equal(forged.errorCode, 1013);
    await call(PlayFabClient, "LoginWithFacebook", { AccessToken: await facebookToken(), CreateAccount: true });
    const wrongType = await failure(PlayFabClient, "UpdateUserData", { Data: { lastOpenedLevel: 12 } });
    assert.equal(wrongType.errorCode, 1000);
    assert.ok(wrongType.errorDetails.Data);
    const missing = await failure(PlayFabClient, "GetFriendLeaderboard", { StatisticName: "Level" });
    assert.equal(missing.errorCode, 1000);
    const someoneElse = await failure(PlayFabData, "GetFiles", { Entity: { Id: "0000000000000000" } });
    assert.equal(someoneElse.errorCode, 1089);

    const raw = await fetch(`${settings["cloud.url"]}/Client/GetUserData`, { method: "POST", body: "{not json" });
    assert.equal(raw.status, 400);
    assert.equal(JSON.parse(raw.body).errorCode, 1000);

    // A body too long to be read, and a call that the service doesn't have, come in the same shape: the client would
    // take anything else for a connection that failed.
    const tooLong = await failure(PlayFabClient, "UpdateUserData", { Data: { lastOpenedLevel: "1".repeat(1100000) } });
    assert.deepEqual([tooLong.code, tooLong.error, tooLong.errorCode], [413, "BodyTooLarge", 1068]);
    const unknown = await new Promise((resolve) => {
        PlayFab.MakeRequest(`${PlayFab.GetServerUrl()}/Client/NoSuchCall`, {}, "X-Authorization", "", resolve);
    });
    assert.deepEqual([unknown.code, unknown.error, unknown.errorCode], [404, "NotFound", 1071]);
});
