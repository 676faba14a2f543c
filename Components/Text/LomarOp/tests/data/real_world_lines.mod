%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE RealWorld(SYSMODULE)
  ! Latin-1 comment: Düse wärmen; Grüße, [noch] (offen)
  CONST robtarget p10:=[[100,200.5,300],[1,0,0,0],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]];  ! after lunch
  VAR string sep:=";";
  VAR string msg:="a,b [c] (d); e!";
  PERS num n_Override:=80;

  PROC Pick(num n, robtarget p)
    VAR num k;
    k:=StrMatch(msg,1,";");
    IF msg=";" THEN
      TPWrite "Stop; go on";
    ELSEIF msg="THEN;" THEN
      TPWrite "DO;";
    ENDIF
    WHILE k<>StrLen(";") DO
      k:=k+1;
    ENDWHILE
    TEST msg
    CASE ";":
      TPWrite "case;";
    DEFAULT:
      MoveL Offs(p10,0,0,10),v800,z0,tool0\WObj:=wobj1;
    ENDTEST
    MoveL RelTool(p10,0,0,-100\Rz:=45),v100,fine,tool0;
    MoveL [[1,2,3],[1,0,0,0],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]],v100,fine,tool0; ! inline; here
    VelSet n_Override,n_MaxTCP;
    TPWrite "Target: (x,y) [z];" \Num:=k;
  ENDPROC
ENDMODULE
