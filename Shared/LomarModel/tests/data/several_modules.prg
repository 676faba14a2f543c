%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Main(SYSMODULE)
  LOCAL CONST robtarget p10:=[[100,0,50],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget pLocal1:=[[0,0,0],[0.7071,0,0.7071,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PERS wobjdata wobj1:=[FALSE,TRUE,"",[[100,200,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];
  VAR robtarget p20;
  PERS tooldata tGun:=[TRUE,[[0,0,100],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];

  PROC main()
    MoveL p10,v500,fine,tGun\WObj:=wobj1;
    WaitTime 0.5;
    ! MoveL p20,v500,z10,tGun;
    movel pLocal1,v500,z10,tGun;
  ENDPROC

  LOCAL PROC Path_10(\num speed)
    MoveL p10,v500,z10,tGun;
    PERS wobjdata wInside:=[FALSE,TRUE,"",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];
  ENDPROC

  FUNC num Dist()
    RETURN 1;
  ENDFUNC
ENDMODULE

MODULE Broken
  PROC lost()
    MoveL p10,v500,z10,tGun;
  PROC kept()
    MoveL p10,v500,z10,tGun;
  ENDPROC
  ENDPROC
ENDMODULE

MODULE NoEnd
  PROC x()
  ENDPROC

module events
  PERS eventdata e1:=[2,150.5,3];
  TRAP t1
    WaitTime 1;
  ENDTRAP
ENDMODULE
